#include "print/ListingPrinter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cstdlib>
#include <memory>

#include "model/Encoding.h"

namespace kelo {
namespace {

constexpr double kMarginMm = 12.0;
constexpr double kLargestPoint = 10.0;
constexpr double kSmallestPoint = 5.0;

QString LineText(const ListingLine& line) {
    std::string text;
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
        if (i) text += ' ';
        text += line.cells[i];
    }
    return QString::fromStdString(Cp1252ToUtf8(text));
}

// The largest size up to 10 points at which the widest line fits the page.
QFont FittingFont(const Listing& listing, double pageWidth, const QPaintDevice& device) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    const auto columns = static_cast<double>(std::max<std::size_t>(listing.Width(), 1));
    for (double size = kLargestPoint; size >= kSmallestPoint; size -= 0.5) {
        font.setPointSizeF(size);
        if (QFontMetricsF(font, &device).horizontalAdvance(QLatin1Char('M')) * columns <= pageWidth) return font;
    }
    return font;
}

bool Paint(const Listing& listing, QPagedPaintDevice& device) {
    device.setPageOrientation(listing.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&device)) return false;
    const QRectF page(0, 0, painter.viewport().width(), painter.viewport().height());
    const QFont font = FittingFont(listing, page.width(), device);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const double lineHeight = metrics.lineSpacing();
    const auto perPage = std::max(1, static_cast<int>((page.height() - 2 * lineHeight) / lineHeight));
    const int total = std::max(1, static_cast<int>((listing.lines.size() + static_cast<std::size_t>(perPage) - 1) /
                                                   static_cast<std::size_t>(perPage)));
    for (int number = 0; number < total; ++number) {
        if (number > 0) device.newPage();
        for (int row = 0; row < perPage; ++row) {
            const auto index = static_cast<std::size_t>(number * perPage + row);
            if (index >= listing.lines.size()) break;
            const ListingLine& line = listing.lines[index];
            painter.setPen(line.header ? Qt::blue : Qt::black);
            painter.drawText(QPointF(0, metrics.ascent() + row * lineHeight), LineText(line));
        }
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, page.height() - lineHeight, page.width(), lineHeight), Qt::AlignRight,
                         QStringLiteral("%1 / %2").arg(number + 1).arg(total));
    }
    return painter.end();
}

// Painting text needs an application object; a command-line run has none and may have no display.
std::unique_ptr<QGuiApplication> EnsureApplication() {
    if (QCoreApplication::instance()) return nullptr;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "kelo";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

bool PrintListing(const Listing& listing, QPrinter& printer) { return Paint(listing, printer); }

bool WriteListingPdf(const Listing& listing, const std::filesystem::path& path) {
    const auto application = EnsureApplication();
    QPdfWriter writer(QString::fromStdString(path.string()));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    writer.setTitle(QStringLiteral("Kelo"));
    return Paint(listing, writer);
}

} // namespace kelo
