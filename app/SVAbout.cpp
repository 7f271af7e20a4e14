/*
 * Builds the about view and scrolls its two text panels in turns. initData() makes the widgets and
 * their starting frames; a timer tick then moves the panel that is not hidden up by one point,
 * swaps the panels once one has risen far enough, and applies both frames. The constructor builds
 * the panels but leaves the timer stopped, while startLocation() rebuilds them and starts it. The
 * links sit inside the first panel and open an address from the bundle or a built-in one.
 */
#include "app/SVAbout.h"

#include "platform/Bundle.h"
#include "platform/Fonts.h"
#include "platform/Geometry.h"
#include "platform/Localization.h"
#include "platform/Workspace.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

constexpr int kStepMs = 40;
constexpr qreal kCreditsHeight = 210;

const char kBuiltInAddress[] = "http://www.kestrune.com/go.php?pid=1208&m=%1";

// The credits with the first occurrence of each role label in bold.
QString creditsHtml(const QString &text)
{
    static const char *const labels[] = {"Development Engineer: ", "Product Manager: ", "Test Engineer: ",
                                         "UE Designer: ", "UI Designer: ", "Website Editor: ",
                                         "Manager: ", "End: "};
    // One flag per UTF-16 unit lets labels overlap: "Manager: " found inside "Product Manager: "
    // marks characters that are bold already.
    std::vector<bool> bold(static_cast<size_t>(text.size()), false);
    for (const char *label : labels) {
        const QString key = QString::fromLatin1(label);
        const qsizetype at = text.indexOf(key);
        if (at < 0)
            continue;
        std::fill(bold.begin() + at, bold.begin() + at + key.size(), true);
    }
    QString html;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype j = i;
        while (j < text.size() && bold[size_t(j)] == bold[size_t(i)])
            ++j;
        // Escaping comes before the line breaks go in; the other way round, the break tags would
        // be escaped and shown as text.
        QString run = text.mid(i, j - i).toHtmlEscaped();
        run.replace(u'\n', QStringLiteral("<br>"));
        html += bold[size_t(i)] ? QStringLiteral("<b>%1</b>").arg(run) : run;
        i = j;
    }
    return html;
}

} // namespace

SVAbout::SVAbout(const QSize &size, QWidget *parent) : QWidget(parent), timer(new QTimer(this))
{
    resize(size);
    timer->setInterval(kStepMs);
    connect(timer, &QTimer::timeout, this, &SVAbout::mytimer_hander);
    initData();
}

SVAbout::~SVAbout()
{
    timer->stop();
}

QLabel *SVAbout::makeText(QWidget *parent, const QString &text)
{
    auto *field = new QLabel(parent);
    field->setFont(uiFont(11));
    field->setTextFormat(Qt::PlainText);
    field->setWordWrap(true);
    field->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = field->palette();
    palette.setColor(QPalette::WindowText, QColor(70, 70, 70));
    field->setPalette(palette);
    field->setText(text);
    return field;
}

QPushButton *SVAbout::makeLink(const QString &title, qreal y)
{
    // Seven points per character, capped at the view's width: 17 characters give 119. fieldOne
    // must exist and have its size by now, as it is the parent and its height converts the frame.
    const qreal linkWidth = std::min<qreal>(7.0 * title.size(), width());
    auto *button = new QPushButton(title, fieldOne);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    QFont font = uiFont(11);
    font.setUnderline(true);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QPushButton { color: blue; border: none; padding: 0; text-align: left; }"));
    button->setGeometry(flipFrame(QRect(0, int(y), int(linkWidth), 15), fieldOne->height()));
    return button;
}

void SVAbout::initData()
{
    const qreal W = width();
    const qreal H = height();

    fieldOne = new QWidget(this);
    fieldOne->resize(int(W), int(H));
    // With a height of 300 the bottom edge starts at -250 and the top edge at 50, so only the
    // upper 50 points of the panel are in view.
    m_fieldOneFrame = QRectF(0, 0 - H + 50, W, H);

    titleInfo = makeText(fieldOne, L("Title Info"));
    titleInfo->setGeometry(flipFrame(QRect(0, 65, int(W), 103), int(H)));

    homePage = QStringLiteral("Kestrune Homepage");
    link = makeLink(homePage, 50);
    connect(link, &QPushButton::clicked, this, &SVAbout::openLink);

    productPage = QStringLiteral("Product overview");
    link2 = makeLink(productPage, 30);
    connect(link2, &QPushButton::clicked, this, &SVAbout::openProductLink);

    copyRight = makeText(fieldOne, L("Company Info"));
    copyRight->setGeometry(flipFrame(QRect(0, 0, int(W), 30), int(H)));

    fieldTwo = makeText(this, QString());
    // makeText() leaves the label in plain text, where the tags from creditsHtml() would be shown
    // as typed.
    fieldTwo->setTextFormat(Qt::RichText);
    fieldTwo->setText(creditsHtml(L("Developer Name")));
    m_fieldTwoFrame = QRectF(0, 0, W, kCreditsHeight);
    fieldTwo->hide();

    const QPixmap top = Bundle::pixmapNamed(QStringLiteral("View1"));
    // The images are created after the panels and so are stacked above them: the text scrolls
    // behind the images.
    imgView1 = new QLabel(this);
    imgView1->setPixmap(top);
    imgView1->setGeometry(flipFrame(QRect(0, int(H) - top.height(), top.width(), top.height()), int(H)));

    const QPixmap bottom = Bundle::pixmapNamed(QStringLiteral("View2"));
    imgView2 = new QLabel(this);
    imgView2->setPixmap(bottom);
    imgView2->setGeometry(flipFrame(QRect(0, 0, bottom.width(), bottom.height()), int(H)));

    applyFrames();
    // startLocation() runs with the window already on screen, and Qt does not show children added
    // then unless told to. The timer handler also moves only a panel that is not hidden.
    fieldOne->show();
    imgView1->show();
    imgView2->show();
}

void SVAbout::removePanels()
{
    for (QWidget *widget : {static_cast<QWidget *>(fieldOne), static_cast<QWidget *>(fieldTwo),
                            static_cast<QWidget *>(imgView1), static_cast<QWidget *>(imgView2)})
        delete widget;
    fieldOne = nullptr;
    fieldTwo = nullptr;
    imgView1 = nullptr;
    imgView2 = nullptr;
    // The links and the two labels are children of fieldOne and were deleted with it, so only
    // their pointers are left to clear.
    link = link2 = nullptr;
    titleInfo = copyRight = nullptr;
}

void SVAbout::startLocation()
{
    timer->stop();
    // initData() creates new widgets without looking for earlier ones, so the old set has to go
    // first or both would stay in the view.
    removePanels();
    initData();
    timer->start();
}

void SVAbout::applyFrames()
{
    const qreal H = height();
    fieldOne->setGeometry(flipFrame(m_fieldOneFrame, H).toRect());
    fieldTwo->setGeometry(flipFrame(m_fieldTwoFrame, H).toRect());
}

void SVAbout::mytimer_hander()
{
    if (!fieldOne)
        return;
    // y() is the bottom edge in these frames, so moveTop() with y + 1 raises the panel. isHidden()
    // tells the panel's own state, whether or not the window is visible.
    if (!fieldOne->isHidden() && m_fieldOneFrame.height() > m_fieldOneFrame.y())
        m_fieldOneFrame.moveTop(m_fieldOneFrame.y() + 1);
    if (!fieldTwo->isHidden() && m_fieldTwoFrame.height() > m_fieldTwoFrame.y())
        m_fieldTwoFrame.moveTop(m_fieldTwoFrame.y() + 1);

    // From -250 a panel of height 300 takes 550 ticks, or 22 seconds, to get here.
    if (m_fieldOneFrame.y() >= m_fieldOneFrame.height()) {
        fieldOne->hide();
        m_fieldOneFrame = QRectF(0, 0, width(), height());
        fieldTwo->show();
        // The credits frame rests at y 0 while hidden, so it enters at -169 with the top 41 of its
        // 210 points in view.
        m_fieldTwoFrame.moveTop(m_fieldTwoFrame.y() - 170 + 1);
    } else if (m_fieldTwoFrame.y() >= m_fieldTwoFrame.height()) {
        fieldTwo->hide();
        m_fieldTwoFrame = QRectF(0, 0, width(), kCreditsHeight);
        fieldOne->show();
        // The first panel comes back at -139 and not at its first start of -250, so with a height
        // of 300 later rounds take 439 ticks.
        m_fieldOneFrame.moveTop(m_fieldOneFrame.y() - 140 + 1);
    }
    applyFrames();
}

bool SVAbout::fieldOneHidden() const
{
    return !fieldOne || fieldOne->isHidden();
}

bool SVAbout::fieldTwoHidden() const
{
    return !fieldTwo || fieldTwo->isHidden();
}

bool SVAbout::timerActive() const
{
    return timer->isActive();
}

void SVAbout::enterEvent(QEnterEvent *event)
{
    // The frames keep their values while the timer is stopped, so scrolling goes on from the same
    // place once the pointer leaves.
    timer->stop();
    QWidget::enterEvent(event);
}

void SVAbout::leaveEvent(QEvent *event)
{
    timer->start();
    QWidget::leaveEvent(event);
}

QString SVAbout::linkAddress(const QVariant &value, const QString &builtInMode)
{
    const QString text = value.toString();
    if (text.size() < 8)
        return QString::fromLatin1(kBuiltInAddress).arg(builtInMode);
    if (text.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)
        || text.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive))
        return text;
    // Without a scheme QUrl would read the text as a relative address.
    return QStringLiteral("http://") + text;
}

void SVAbout::openLink()
{
    Workspace::openUrl(QUrl(linkAddress(Bundle::infoValue(QStringLiteral("HomePageURL")), QStringLiteral("dh"))));
}

void SVAbout::openProductLink()
{
    Workspace::openUrl(QUrl(linkAddress(Bundle::infoValue(QStringLiteral("ProductPageURL")), QStringLiteral("dp"))));
}
