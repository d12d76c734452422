// The smallest C++ program that prints: the floor for a command-line start.
#include <iostream>

int main() {
  std::cout << "hello\n";
  return 0;
}
