/*
 * Builds the machine window and the small painting and label helpers it uses. The constructor
 * loads assets and fonts, sets the replaceable hooks, lays out the controls and connects the
 * timers. The build order matters: the front panel must exist before the surface is told about it,
 * and the no-credit and gamble panels are raised only after every other child of the surface
 * exists. A key filter on the window feeds typed characters to Form_KeyPress, and closing the
 * window runs shutdown.
 */
#include "shell/zarnel.h"

#include "accounts/options_window.h"
#include "shell/about_window.h"
#include "shell/assets.h"
#include "shell/message_boxes.h"
#include "shell/paytable_window.h"
#include "spin/bet_tables.h"
#include "spin/reel_strips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <cstdlib>

namespace zrn {

namespace {

using layout::Place;

// A layout Place is in twips; twipsRect turns it into a pixel rectangle.
QRect placeRect(const Place& p) {
    return twipsRect(p.left, p.top, p.width, p.height);
}

// The window's own surface: the cabinet picture, the dark glass where the front panel is hidden and, beneath
// the child windows, the drawn payline segments.
class Surface : public QWidget {
public:
    // The segments are held by reference, so a change to the window's Lineflash appears at the
    // next repaint without copying.
    Surface(QWidget* parent, const std::array<LineSegment, 7>& segments) : QWidget(parent), lines(segments) {
        // Qt skips erasing the background; the first fill of paintEvent covers the whole
        // rectangle, so nothing stale shows through.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // The glass lies under this panel; hiding or showing the panel repaints what it covers.
    void setFrontPanel(const QWidget* panel) { frontPanel = panel; }

protected:
    void paintEvent(QPaintEvent*) override {
        // Taken at the first paint, so that its decoding ahead has had the whole window build to finish.
        if (cabinet.isNull()) cabinet = picture("cabinet");
        QPainter painter(this);
        painter.fillRect(rect(), QColor(150, 130, 190));
        painter.drawPixmap(0, 0, cabinet);
        // The glass is drawn only while the front panel is hidden, and it is loaded at the first
        // such paint.
        if (frontPanel && frontPanel->isHidden()) {
            if (glass.isNull()) glass = picture("glass");
            painter.drawPixmap(placeRect(layout::kMessageGlass).topLeft(), glass);
        }
        painter.setRenderHint(QPainter::Antialiasing);
        // Segment 0 is unused; only 1..6 are painted, and each is skipped unless it is visible.
        for (int i = 1; i <= 6; ++i) {
            const LineSegment& s = lines[i];
            if (!s.visible) continue;
            // Round caps let consecutive segments that meet at a point show no notch at the joint.
            painter.setPen(QPen(s.colour, s.width, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(s.line);
        }
    }

private:
    QPixmap cabinet;
    QPixmap glass;
    const QWidget* frontPanel = nullptr;
    const std::array<LineSegment, 7>& lines;
};

// The label is only placed (twips converted by px) and not sized; setCaption sizes it to its text.
// Mouse events pass through it to the widgets beneath.
QLabel* meter(QWidget* parent, int left, int top, const QFont& font, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->move(px(left), px(top));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A fractional point size is kept as given, for example 14.25.
QFont boldFont(const QString& family, double points) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

} // namespace

// Assets and fonts are set up first because the window build below reads pictures and names font
// families. The hooks are set before the build so that anything run during it finds them.
Zarnel::Zarnel(Platform p) : platform(p) {
    initAssets();
    registerFonts();
    // Once shutdown has begun no box opens: it would hold the end of the process until answered.
    informPlayer = [this](const QString& title, const QString& text) {
        // While shutting down, the box is skipped and the call returns at once.
        if (!shuttingDown) informBox(dialogOwner(), title, text);
    };
    askPlayer = [this](const QString& title, const QString& text) {
        // While shutting down, the question counts as No without being shown.
        return !shuttingDown && askBox(dialogOwner(), title, text);
    };
    // With no screen, this gives a default QSize, which is invalid (-1 by -1).
    measureScreen = [this] { return screen() ? screen()->size() : QSize(); };
    // std::_Exit ends the process at once, running no destructors and no atexit handlers.
    endProgram = [] { std::_Exit(0); };
    openOptions = [this] { loadOptionsWindow(); };
    buildWindow();
    connectTimers();
    // The window filters its own events; see eventFilter.
    installEventFilter(this);
}

// Defined here, where the option, about and paytable window types are complete, so that the
// unique_ptr members can destroy them.
Zarnel::~Zarnel() = default;

void Zarnel::buildWindow() {
    setWindowTitle("Quandor_Zarnel");
    setFocusPolicy(Qt::StrongFocus);
    // The third argument is the mask colour listed for each list in the header.
    linepics = ImageList("linepics", 50, QColor(0xC0, 0xC0, 0xC0));
    ImageList1 = ImageList("imagelist1", 21, Qt::black);
    ImageList2 = ImageList("imagelist2", 36, Qt::white);

    // The surface paints the window's Lineflash segments beneath every other child.
    auto* surface = new Surface(this, Lineflash);
    surface->setFixedSize(px(layout::kClientWidth), px(layout::kClientHeight));
    setCentralWidget(surface);
    buildMeters(surface);
    buildReels(surface);
    buildFrontPanel(surface);
    // The front panel was created just above; the glass appears only while it is hidden.
    surface->setFrontPanel(panfreespin);
    buildMenus();
    buildFreeSpinControls(surface);
    buildPaylineViewer(surface);
    buildGamblePanel();
    // The no-credit and gamble panels lie over the reel windows.
    pannomoney->raise();
    // Raised after the no-credit panel, so the gamble panel lies on top where the two overlap.
    pandouble->raise();
    // This overrides the default width of 3 for the six payline segments.
    for (int i = 1; i <= 6; ++i)
        Lineflash[i].width = 10;
    // The machine is drawn at one size: the window keeps the size of its menu bar and cabinet, so that a
    // window manager offers no resizing.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Coordinates are twips from the surface's top-left. Each label starts empty and unsized until
// setCaption gives it text.
void Zarnel::buildMeters(QWidget* surface) {
    const QColor yellow(255, 255, 0);
    const QFont comic = boldFont("Comic Neue", 14.25);
    PANELBANK = meter(surface, 1600, 480, comic, yellow);
    Lblcredit = meter(surface, 3000, 150, boldFont("Liberation Sans", 9.75), Qt::white);
    LABWIN = meter(surface, 5800, 480, comic, yellow);
    lblwin = meter(surface, 6400, 150, boldFont("Liberation Sans", 9.75), Qt::white);
    lbllast = meter(surface, 9100, 480, boldFont("Liberation Sans", 13.5), yellow);
    Lblcurrentwin = meter(surface, 9300, 480, boldFont("Liberation Sans", 13.5), yellow);
    LABLASTBET = new PictureBox(surface, picture("title_lastbet"));
    LABLASTBET->setGeometry(placeRect(layout::kLastBetTitle));
    LABTHISWIN = new PictureBox(surface, picture("title_thiswin"));
    LABTHISWIN->setGeometry(placeRect(layout::kThisWinTitle));
    // The this-win title starts hidden; the last-bet title starts shown.
    LABTHISWIN->hide();

    // The no-credit message is built once with fixed text and stays hidden until it is shown.
    pannomoney =
        new CaptionPanel(surface,
                         "Not enough credit for this bet !, reduce your bet or click the \"Coins  or "
                         "Notes Button \" for more credit.",
                         boldFont("Comic Neue", 16));
    pannomoney->setGeometry(placeRect(layout::kNoCreditPanel));
    pannomoney->hide();
}

// Tags 1..13 go in the left column and 14..26 in the right, each at its own top taken from
// kTagTop.
void Zarnel::buildReels(QWidget* surface) {
    for (int k = 1; k <= 26; ++k) {
        lin[k] = new PictureBox(surface);
        const int left = k <= 13 ? layout::kTagLeftColumn : layout::kTagRightColumn;
        lin[k]->setGeometry(twipsRect(left, layout::kTagTop[k], layout::kTagWidth, layout::kTagHeight));
        // With mouse tracking on, the tag receives move events even when no button is held.
        lin[k]->setMouseTracking(true);
    }
    // Indexed by symbol value; entries below J stay null.
    std::array<QPixmap, Elephant + 1> symbols;
    // Opaque copies: the reels are redrawn every frame of a spin, and opaque rows are plain copies.
    for (int s = J; s <= Elephant; ++s) {
        // The number is zero-padded to two digits, for example symbol 3 loads "symbol_03".
        const QImage symbol = picture(QString("symbol_%1").arg(s, 2, 10, QChar('0'))).toImage();
        symbols[s] = QPixmap::fromImage(symbol.convertToFormat(QImage::Format_RGB32));
    }
    // Each reel window gets kReelRows pictures, one for each row of its strip, chosen by
    // reelRowSymbol.
    for (int r = 1; r <= kReels; ++r) {
        std::vector<QPixmap> rows;
        for (int row = 0; row < kReelRows; ++row)
            rows.push_back(symbols[reelRowSymbol(r, row)]);
        Picture[r] = new ReelWindow(surface, std::move(rows));
        Picture[r]->setGeometry(
            twipsRect(layout::kReelLeft[r], layout::kReelTop, layout::kReelWidth, layout::kReelHeight));
    }
    // Three cell frames in each reel window, numbered in the serpentine of the cells.
    for (int r = 1; r <= kReels; ++r) {
        for (int row = 0; row < 3; ++row) {
            const int cell = cellNumber(r, static_cast<Row>(row));
            // Frames are children of the reel window, so they move with it. Each is a 1875-twip
            // square stacked by row, for example row 2 at top 3750.
            flasher[cell] = new PictureBox(Picture[r]);
            flasher[cell]->setGeometry(twipsRect(0, row * 1875, 1875, 1875));
            flasher[cell]->hide();
        }
    }
    // This starts as an empty hidden panel; buildGamblePanel fills it later.
    pandouble = new QWidget(surface);
    pandouble->setGeometry(placeRect(layout::kGamblePanel));
    pandouble->hide();
}

void Zarnel::buildFrontPanel(QWidget* surface) {
    auto* panel = new PictureBox(surface, picture("panel"));
    panel->setGeometry(placeRect(layout::kFrontPanel));
    // The picture of the front panel is the widget the glass and the free-spin feature refer to as
    // panfreespin.
    panfreespin = panel;

    for (int k = 1; k <= 6; ++k) {
        const BetChoice& b = bets[k];
        // The places are panel twips from the bet table. A null tooltip, as on the 10-coin button,
        // gives an empty string.
        pplay[k] = new PictureButton(panel, picture(QString("bet_%1").arg(k)), placeRect(b.place),
                                     b.tooltip ? QString(b.tooltip) : QString());
        // Each lambda captures k, so one handler serves all six buttons with the button's number.
        connect(pplay[k], &PictureButton::mouseDown, this, [this, k] { pplay_MouseDown(k); });
        connect(pplay[k], &PictureButton::mouseUp, this, [this, k] { pplay_MouseUp(k); });
    }
    for (int k = 1; k <= 5; ++k) {
        const LineChoice& c = linechoices[k];
        payline[k] =
            new PictureButton(panel, picture(QString("line_%1").arg(k)), placeRect(c.place), c.tooltip);
        connect(payline[k], &PictureButton::mouseDown, this, [this, k] { payline_MouseDown(k); });
        connect(payline[k], &PictureButton::mouseUp, this, [this, k] { payline_MouseUp(k); });
    }
    // A null member pointer leaves that signal unconnected; the gamble button has no mouse-up
    // handler.
    const auto button = [&](const char* name, const Place& place, const char* tooltip, void (Zarnel::*down)(),
                            void (Zarnel::*up)()) {
        auto* b = new PictureButton(panel, picture(name), placeRect(place), tooltip);
        if (down) connect(b, &PictureButton::mouseDown, this, down);
        if (up) connect(b, &PictureButton::mouseUp, this, up);
        return b;
    };
    coinsin =
        button("coins", layout::kCoins, "Insert COINS", &Zarnel::coinsin_MouseDown, &Zarnel::coinsin_MouseUp);
    notes = button("notes", layout::kNotes, "Insert NOTES", &Zarnel::notes_MouseDown, &Zarnel::notes_MouseUp);
    autoplayon = button("auto_on", layout::kAutoOn, "Turn autoplay ON", &Zarnel::autoplayon_MouseDown,
                        &Zarnel::autoplayon_MouseUp);
    autoplayoff = button("auto_off", layout::kAutoOff, "Turn autoplay OFF", &Zarnel::autoplayoff_MouseDown,
                         &Zarnel::autoplayoff_MouseUp);
    btnoptions = button("options", layout::kOptions, "Access game OPTIONS", &Zarnel::btnoptions_MouseDown,
                        &Zarnel::btnoptions_MouseUp);
    doublebutton =
        button("gamble", layout::kGamble, "Gamble your win", &Zarnel::doublebutton_MouseDown, nullptr);
    // The gamble button starts disabled.
    doublebutton->setEnabled(false);

    // The dollar and half-coin pictures start hidden at their places on the panel.
    dollar1 = new PictureBox(panel, picture("dollar"));
    dollar1->setGeometry(placeRect(layout::kDollar));
    dollar1->hide();
    halfcoin1 = new PictureBox(panel, picture("halfcoin"));
    halfcoin1->setGeometry(placeRect(layout::kHalfCoin));
    halfcoin1->hide();
}

void Zarnel::buildMenus() {
    QMenuBar* bar = menuBar();
    // The actions sit directly on the menu bar with no drop-down menus; & marks each one's
    // keyboard mnemonic letter.
    mnuabout = bar->addAction("&about");
    mnuptble = bar->addAction("&Paytable");
    Mnupaylines = bar->addAction("PayLines");
    mnuexit = bar->addAction("&exit");
    connect(mnuabout, &QAction::triggered, this, &Zarnel::mnuabout_Click);
    connect(mnuptble, &QAction::triggered, this, &Zarnel::mnuptble_Click);
    connect(Mnupaylines, &QAction::triggered, this, &Zarnel::Mnupaylines_Click);
    connect(mnuexit, &QAction::triggered, this, &Zarnel::mnuexit_Click);
}

void Zarnel::connectTimers() {
    // Intervals are in milliseconds. Setting one does not start the timer.
    const auto timer = [this](QTimer& t, int interval, void (Zarnel::*handler)()) {
        t.setInterval(interval);
        if (handler) connect(&t, &QTimer::timeout, this, handler);
    };
    timer(tmrtick, 100, &Zarnel::tmrtick_Timer);
    timer(tmrautospin, 400, &Zarnel::tmrautospin_Timer);
    timer(Timerrespin, 200, &Zarnel::Timerrespin_Timer);
    timer(Timerwincounter, 50, &Zarnel::Timerwincounter_Timer);
    timer(timerwild, 100, &Zarnel::timerwild_Timer);
    timer(Timer4, 100, &Zarnel::Timer4_Timer);
    timer(Timerscatters, 100, &Zarnel::Timerscatters_Timer);
    timer(tmrlineflash, 100, &Zarnel::tmrlineflash_Timer);
    timer(tmrcoins, 100, &Zarnel::tmrcoins_Timer);
    timer(tmrshowbuttons, 200, &Zarnel::tmrshowbuttons_Timer);
    // Only the button re-show timer runs from construction on; the others are switched on by their
    // subsystems.
    tmrshowbuttons.start();
}

void Zarnel::switchOn(QTimer& timer) {
    if (!timer.isActive()) timer.start();
}

void Zarnel::setCaption(QLabel* label, const QString& text) {
    label->setText(text);
    // adjustSize grows or shrinks the label from its fixed top-left to fit the new text.
    label->adjustSize();
}

QString Zarnel::dollars(int32_t credits) {
    // Shortest decimal form of credits / 100: 1250 -> "12.5", 7 -> "0.07", 0 -> "0".
    const long long magnitude = credits < 0 ? -static_cast<long long>(credits) : credits;
    QString text = QString::number(magnitude / 100);
    const long long cents = magnitude % 100;
    if (cents != 0) {
        QString fraction = QString("%1").arg(cents, 2, 10, QChar('0'));
        // At most one zero is chopped, because a fraction ending in two zeros is skipped above.
        // For example, 50 cents gives "50", then "5".
        if (fraction.endsWith('0')) fraction.chop(1);
        text += "." + fraction;
    }
    // The sign goes after "$ ", for example -1250 gives "$ -12.5".
    return "$ " + QString(credits < 0 ? "-" : "") + text;
}

bool Zarnel::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses sent to the window itself are handled, and only while keyPreview is on.
    if (watched != this || event->type() != QEvent::KeyPress || !keyPreview) return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    // Keys with no text, such as arrows, and Ctrl or Alt combinations are left alone, so shortcuts
    // and menu mnemonics work as usual.
    if (keyEvent->text().isEmpty() || (keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // The first UTF-16 unit of the typed text is passed. Form_KeyPress takes it by reference, but
    // any change it makes is not used here.
    int key = keyEvent->text().at(0).unicode();
    Form_KeyPress(key);
    // Returning false keeps normal delivery of the key to the window.
    return false;
}

void Zarnel::closeEvent(QCloseEvent* event) {
    // The close is accepted before shutdown runs.
    event->accept();
    shutdown();
}

} // namespace zrn
