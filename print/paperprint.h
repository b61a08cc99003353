#pragma once

#include "print/printdocument.h"

#include <QString>

#include <optional>

class QPagedPaintDevice;

// The text of a page's footer.
QString pageFooter(int page, int pageCount);

// Lays the composed document out on the device's pages and paints them: the title in the
// header of each page, its number in the footer. Each CR of the text ends a paragraph, as in
// the word processor; a picture keeps its own size, shrunk to the text area when larger. Why
// the device could not be painted on, or nothing.
std::optional<QString> printOnPages(const PrintDocument &document, const QString &title,
                                    QPagedPaintDevice &pages);
