// The main window's skin: images for its fifteen image buttons and pictures for its bars,
// read from ImagesDir once at start-up.
#pragma once
#include <string>

// Skins the main window's buttons and bars from ImagesDir. A missing or damaged file leaves
// that button drawn as the background only (still clickable) and that bar without a picture.
void SkinImages();

// The whole content of a file, or nothing when it cannot be read.
std::string ReadImageFile(const std::string& path);
