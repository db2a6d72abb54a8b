#pragma once
// The about window: the product title, the zebra head and a button to the maker's web page.
#include "shell/secondary_window.h"

class QLabel;
class QPushButton;

namespace zrn {

class Zarnel;

class AboutZarnel : public SecondaryWindow {
    Q_OBJECT
public:
    explicit AboutZarnel(Zarnel& zarnel);
    void Form_Load();
    void Form_QueryUnload() override;
    void cmdok_Click();
    void cmdbrelto_Click();

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdbrelto = nullptr;

private:
    Zarnel& z;
};

} // namespace zrn
