#pragma once
// What the report dialogs' tests share: a menu caption as shown (without its accelerator marks), a
// small report definition on a test source with its parameter fields and sub-reports, and the
// properties an opener was given as "Name=value" texts.

#include "platform/ui/qt/WindowOpeners.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace testsupport {

// "&Membership" as the menu shows it: "Membership" ("&&" stands for one "&").
inline QString shownCaption(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        out += text.at(i);
    }
    return out;
}

// A definition whose table and sub-reports read the registered test source `source`, with the
// parameter fields given (each sub-report with its own).
inline QByteArray testDefinition(const QString& source, const QStringList& params,
                                 const QList<std::pair<QString, QStringList>>& subreports = {})
{
    auto quoted = [](const QStringList& names) {
        QStringList out;
        for (const QString& n : names)
            out << u'"' + n + u'"';
        return out.join(QStringLiteral(", "));
    };
    QStringList subs;
    for (const auto& [name, subParams] : subreports)
        subs << QStringLiteral(R"("%1": {"params": [%2], "source": "%3", "heading": "%1",
                 "sections": [{"type": "text", "paragraphs": ["%1"]}]})")
                    .arg(name, quoted(subParams), source);
    return QStringLiteral(R"({
  "title": "TEST",
  "params": [%1],
  "source": "%3",
  "sections": [{"type": "table", "columns": [{"id": "name", "heading": "Name", "value": "{Name}"}]}],
  "subreports": {%2}
})")
        .arg(quoted(params), subs.join(QStringLiteral(", ")), source)
        .toUtf8();
}

// "Name=value" for each property the opener was given, in order.
inline QStringList propertyTexts(const ui::WindowProperties& properties)
{
    QStringList out;
    for (const auto& [name, value] : properties)
        out << QString::fromLatin1(name) + u'=' + value.toString();
    return out;
}

} // namespace testsupport
