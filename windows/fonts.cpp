#include "fonts.h"

void installFontSubstitutions() {
    QFont::insertSubstitution(QStringLiteral(u"ＭＳ 明朝"), QStringLiteral("IPAMincho"));
    QFont::insertSubstitution(QStringLiteral(u"ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
}

QFont designFont(const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}
