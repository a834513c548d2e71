#pragma once
// A benchmark's command line, shared by every program in bench/: its options taken out one by one as
// the program reads them, then finish() before any work. "--help" (or "-h") prints the program's usage
// (its opening comment, made into BenchUsage.h by bench/CMakeLists.txt) and ends the run; an option the
// program does not know, an option without its value and a plain argument too many are refused with
// exit code 2, so that no mistyped option is ever taken for a database folder.

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <optional>

namespace benchsupport {

class CommandLine {
public:
    // What the program takes beside its options: nothing, a database folder that may be left out,
    // or one it needs.
    enum class Folder { None, Optional, Required };

    // usage: what --help prints; the arguments are the application's own.
    explicit CommandLine(const char* usage, Folder folder = Folder::Optional)
        : CommandLine(usage, folder, QCoreApplication::arguments().mid(1))
    {
    }
    CommandLine(const char* usage, Folder folder, QStringList arguments)
        : m_usage(QString::fromUtf8(usage)), m_folder(folder), m_args(std::move(arguments))
    {
        m_help = m_args.contains(QStringLiteral("--help")) || m_args.contains(QStringLiteral("-h"));
    }

    // "name VALUE": the value, taken out; nothing when the option is not there. The option given last
    // or followed by another option has no value: refused by finish().
    std::optional<QString> take(const QString& name)
    {
        std::optional<QString> value;
        for (qsizetype i = 0; i < m_args.size();) {
            if (m_args.at(i) != name) {
                ++i;
                continue;
            }
            if (i + 1 >= m_args.size() || isOption(m_args.at(i + 1))) {
                m_refused = QStringLiteral("the option %1 needs a value").arg(name);
                m_args.remove(i);
                continue;
            }
            value = m_args.at(i + 1);
            m_args.remove(i, 2);
        }
        return value;
    }
    // "name": whether it was given, taken out.
    bool takeFlag(const QString& name) { return m_args.removeAll(name) > 0; }
    // "--runs N": at least two runs; fallback when not given.
    int takeRuns(int fallback)
    {
        const std::optional<QString> n = take(QStringLiteral("--runs"));
        return n ? std::max(2, n->toInt()) : fallback;
    }
    // "--reuse-pg": the generated PostgreSQL database kept when it already holds the patients.
    bool takeReusePg() { return takeFlag(QStringLiteral("--reuse-pg")); }
    // The database folder: the plain argument left once the options are taken (empty when none).
    QString folder() const { return m_args.value(0); }

    // Called once every option is taken, before any work: the program's exit code when the run ends
    // here (0 once the usage is printed for --help; 2 once a refusal is said, with the usage, on the
    // standard error), nothing when it goes on.
    std::optional<int> finish()
    {
        if (m_help) {
            QTextStream(stdout) << m_usage;
            return 0;
        }
        const qsizetype allowed = m_folder == Folder::None ? 0 : 1;
        if (m_refused.isEmpty()) {
            for (const QString& a : std::as_const(m_args))
                if (isOption(a)) {
                    m_refused = QStringLiteral("unknown option %1").arg(a);
                    break;
                }
        }
        if (m_refused.isEmpty() && m_args.size() > allowed)
            m_refused = QStringLiteral("unexpected argument %1").arg(m_args.at(allowed));
        if (m_refused.isEmpty() && m_folder == Folder::Required && m_args.isEmpty())
            m_refused = QStringLiteral("the database folder is missing");
        if (m_refused.isEmpty())
            return std::nullopt;
        QTextStream(stderr) << QCoreApplication::applicationName() << ": " << m_refused << ".\n\n" << m_usage;
        return 2;
    }

private:
    static bool isOption(const QString& a) { return a.size() > 1 && a.startsWith(QLatin1Char('-')); }

    QString m_usage;
    Folder m_folder;
    QStringList m_args;
    bool m_help = false;
    QString m_refused;
};

} // namespace benchsupport
