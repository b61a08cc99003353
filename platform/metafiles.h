#pragma once

#include <QByteArray>
#include <QString>

// A metafile translated into an SVG document, or why it could not be.
struct MetafileSvg
{
    QByteArray svg;
    QString error;
};

// Windows metafiles through libwmf.
MetafileSvg windowsMetafileToSvg(const QByteArray &bytes);
// Enhanced metafiles through libemf2svg.
MetafileSvg enhancedMetafileToSvg(const QByteArray &bytes);
