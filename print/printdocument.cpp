/*
 * Adds items at the end only while no failure is recorded; the first failure also keeps its
 * message, so later ones cannot hide the original reason.
 */
#include "print/printdocument.h"

void PrintDocument::appendText(std::string piece)
{
    if (!failed())
        m_items.emplace_back(PrintText{std::move(piece)});
}

void PrintDocument::appendPicture(QImage picture)
{
    if (!failed())
        m_items.emplace_back(PrintPicture{std::move(picture), {}});
}

void PrintDocument::appendJpeg(JpegPicture picture)
{
    if (!failed())
        m_items.emplace_back(PrintPicture{{}, std::move(picture)});
}

void PrintDocument::fail(QString reason)
{
    if (!failed())
        m_failure = std::move(reason);
}
