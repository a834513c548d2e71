#pragma once
// The widths of texts laid out in one font, each measured once while that font stays.

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

// Laying a text out for its width is the costly part of fitting a column to its texts, and a list
// loaded again (a refresh, going back or forward, the list after a save) shows mostly the same texts.
// Widths are kept while the font and the line height the screen gives it stay; another font, or more
// texts than `most`, starts afresh.
class TextWidths {
public:
    explicit TextWidths(qsizetype most) : m_most(most) { }

    // The metrics to measure with from now on: fm of font.
    void measureIn(const QFont& font, const QFontMetrics& fm)
    {
        if (m_font != font || m_lineHeight != fm.height() || m_widths.size() > m_most) {
            m_widths.clear();
            m_font = font;
            m_lineHeight = fm.height();
        }
    }
    // fm.horizontalAdvance(text), fm being the metrics given to measureIn.
    int of(const QFontMetrics& fm, const QString& text)
    {
        const auto kept = m_widths.constFind(text);
        if (kept != m_widths.cend())
            return *kept;
        const int w = fm.horizontalAdvance(text);
        m_widths.insert(text, w);
        return w;
    }

private:
    qsizetype m_most;
    QFont m_font;
    int m_lineHeight = 0;
    QHash<QString, int> m_widths;
};
