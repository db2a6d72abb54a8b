#pragma once
// The paytable window: one picture of every pay, with a button to close it.
#include "shell/secondary_window.h"

class QLabel;
class QPushButton;

namespace zrn {

class Zarnel;

class ZarnelPays : public SecondaryWindow {
    Q_OBJECT
public:
    explicit ZarnelPays(Zarnel& zarnel);
    void Form_QueryUnload() override;
    void btnunloadpays_Click();

    QLabel* pays = nullptr;
    QPushButton* btnunloadpays = nullptr;

private:
    Zarnel& z;
};

} // namespace zrn
