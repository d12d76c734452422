// The client-area picture encoded as PNG: the window's size, background, table and graph.
#include <gtest/gtest.h>

#include <QImage>

#include "views/picture.h"

namespace {

TEST(ClientPicture, WritesTheClientAreaWithTableAndGraph) {
  const double figures[SlotCount] = {26000, 30000, 1000,  15895, 13105, 25000, 30000, 1000,
                                     9750,  19250, 50193, 54193, 1000,  33193, 20000, 20000,
                                     26230, 31230, 1000,  10230, 20000, 20000};
  TResultSheet sheet{};
  FillResultSheet(sheet, figures);
  std::string png;
  ASSERT_TRUE(EncodeClientPicture(sheet, 1, png));

  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
  QImage image = QImage::fromData(QByteArrayView(png.data(), (qsizetype)png.size()), "PNG");
  ASSERT_EQ(image.width(), ClientWidth);
  ASSERT_EQ(image.height(), ClientHeight);
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));       // background
  EXPECT_EQ(image.pixel(12, 325), qRgb(0, 0, 255));        // table panel
  EXPECT_EQ(image.pixel(317, 100), qRgb(255, 255, 0));     // frame outline
  EXPECT_EQ(image.pixel(350, 100), qRgb(0, 255, 0));       // short-term proceeds bar
  EXPECT_EQ(image.pixel(500, 127), qRgb(0, 0, 255));       // above the short-term tax bar
  EXPECT_EQ(image.pixel(500, 128), qRgb(255, 0, 0));       // its top row
}

}  // namespace
