#pragma once
// The class library's browse window over a log table: the rows of a period (From and To, both whole
// days; the last 30 days of the server's calendar when it opens), newest first, narrowed by what is
// typed in Find (the beginning of the ID or description field). It stands over the caller's window
// without blocking it.

#include "platform/classlib/Browse.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmBrowse;
}

class frmBrowse : public QDialog {
    Q_OBJECT
public:
    explicit frmBrowse(const classlib::BrowseRequest& request, QWidget* parent = nullptr);
    ~frmBrowse() override;

    // Makes it the window of the class library's newbrowse.
    static void registerAsBrowseWindow();
    // Shows a window for the request (without blocking) and returns it.
    static frmBrowse* Show(const classlib::BrowseRequest& request);

    // Reads the rows again for the dates and the search text; false (with the error shown) on a failure.
    bool LoadRows();
    const classlib::BrowseRows& Rows() const { return m_rows; }

private:
    std::unique_ptr<Ui::frmBrowse> m_ui;
    classlib::BrowseRequest m_request;
    classlib::BrowseSource m_source;
    classlib::BrowseRows m_rows;
    bool m_ready = false;
};
