#pragma once
// Shared pieces of the gamble's pictures.
#include <QColor>
#include <QPainter>
#include <QString>

namespace assetgen {

// A suit shape (1 hearts, 2 clubs, 3 diamonds, 4 spades) centred on c and about s wide, filled with the
// painter's brush.
void suitShape(QPainter& p, int suit, const QPointF& c, qreal s);
// A glossy suit: red or black gradient, dark outline and a highlight.
void glossySuit(QPainter& p, int suit, const QPointF& c, qreal s);
bool isRed(int suit);

// The panel art, the RED, BLACK and TAKE WIN button pictures and the WIN and LOSE banners.
bool writeGamblePanel(const QString& dir);

} // namespace assetgen
