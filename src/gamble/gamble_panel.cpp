// The gamble panel over the middle reels: the stake and pay captions, the card, the six bets, the collect,
// the history strip and the WIN and LOSE banners.
#include "gamble/command_button.h"
#include "gamble/gamble_layout.h"
#include "shell/assets.h"
#include "shell/zarnel.h"

#include <QLabel>

namespace zrn {

namespace {

using layout::Place;

// Converts a layout Place, given in twips of the panel, into a pixel rectangle through twipsRect;
// every control with a fixed size on the panel is placed this way.
QRect placeRect(const Place& p) {
    return twipsRect(p.left, p.top, p.width, p.height);
}

QFont boldFont(const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// A transparent caption that takes no clicks.
QLabel* caption(QWidget* parent, const Place& place, const QFont& font, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A Place with width 0, as the colour and suit captions have, fixes only the top-left corner
    // and the label keeps its own size; a positive width sets the full geometry.
    if (place.width > 0)
        label->setGeometry(placeRect(place));
    else
        label->move(px(place.left), px(place.top));
    return label;
}

// A banner starts hidden and lets clicks pass to the controls beneath it, so it can lie over the
// bet buttons while it is shown.
PictureBox* banner(QWidget* parent, const char* name, const Place& place) {
    auto* box = new PictureBox(parent, picture(name));
    box->setGeometry(placeRect(place));
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    box->hide();
    return box;
}

// Index 0 is a null placeholder, so suit k (1..4) reads kSuitTips[k] with the same numbering as
// suitbet.
constexpr std::array<const char*, 5> kSuitTips{nullptr, "Bet on Hearts, pays 4:1", "Bet on Clubs, pays 4:1",
                                               "Bet on Diamonds, pays 4:1", "Bet on Spades, pays 4:1"};

} // namespace

// Every control is a child of pandouble and is shown and hidden with the panel. The card list
// loaded here supplies the card-holder and suit pictures when a gamble is entered.
void Zarnel::buildGamblePanel() {
    imagelistcards = ImageList("cards", kCardPictures, Qt::white);
    pandouble->setAutoFillBackground(true);
    QPalette back = pandouble->palette();
    // Auto-fill with this colour gives the panel an opaque dark blue ground beneath its art
    // picture.
    back.setColor(QPalette::Window, QColor(0, 0, 0xC0));
    pandouble->setPalette(back);
    auto* art = new PictureBox(pandouble, picture("gamble_panel"));
    art->move(0, 0);

    const QColor yellow(255, 255, 0);
    // The risk caption has a full Place, so centring places the stake text inside its 2895-twip
    // width; the two pay captions have width 0 and take the size of their text.
    risklab = caption(pandouble, layout::kRiskCaption, boldFont("Comic Neue", 18), Qt::white);
    risklab->setAlignment(Qt::AlignCenter);
    lblblackred = caption(pandouble, layout::kColourCaption, boldFont("Liberation Serif", 12), Qt::white);
    lblsuit = caption(pandouble, layout::kSuitCaption, boldFont("Liberation Serif", 12), yellow);
    lblsuit->hide();

    piccardholder = new PictureBox(pandouble);
    piccardholder->setGeometry(placeRect(layout::kCardHolder));
    piccardholder->setAttribute(Qt::WA_TransparentForMouseEvents);

    for (int k = 1; k <= 4; ++k) {
        suitbet[k] = new CommandButton(pandouble, placeRect(layout::kSuitBets[k]), kSuitTips[k]);
        // Each connection captures its own k, so the single handler suitbet_Click serves all four
        // suits.
        connect(suitbet[k], &QAbstractButton::clicked, this, [this, k] { suitbet_Click(k); });
    }
    // Unlike the suit buttons, these buttons get their fixed word picture now and connect straight
    // to a member handler.
    const auto wordButton = [this](const Place& place, const char* name, const char* tip,
                                   void (Zarnel::*click)()) {
        auto* b = new CommandButton(pandouble, placeRect(place), tip);
        b->setPicture(picture(name));
        connect(b, &QAbstractButton::clicked, this, click);
        return b;
    };
    betred = wordButton(layout::kBetRed, "gamble_red", "Bet Red, pays 2:1", &Zarnel::betred_Click);
    cancelbet = wordButton(layout::kCollect, "gamble_takewin", "Chicken out and take current win",
                           &Zarnel::cancelbet_Click);
    betblack = wordButton(layout::kBetBlack, "gamble_black", "Bet Black, pays 2:1", &Zarnel::betblack_Click);

    for (int k = 1; k <= 5; ++k) {
        // Each history slot is a 495-twip square set at historyLeft(k) along kHistoryTop, and it
        // starts hidden.
        historypic[k] = new CommandButton(
            pandouble, twipsRect(historyLeft(k), kHistoryTop, layout::kHistorySize, layout::kHistorySize));
        // A picture holder only.
        historypic[k]->setAttribute(Qt::WA_TransparentForMouseEvents);
        historypic[k]->hide();
    }
    Lblpasthistory = caption(pandouble, layout::kPastHistory, boldFont("Comic Neue", 12), yellow);
    Lblpasthistory->setAlignment(Qt::AlignCenter);
    Lblpasthistory->setText("past history");

    gamblewin = banner(pandouble, "gamble_win", layout::kWinBanner);
    gamblelose = banner(pandouble, "gamble_lose", layout::kLoseBanner);
}

} // namespace zrn
