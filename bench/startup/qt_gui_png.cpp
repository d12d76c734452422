// A program that links only Qt Gui and saves a 2 x 2 PNG: the floor for a picture.
#include <QImage>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
