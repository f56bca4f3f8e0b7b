/*
 * Builds the device connector dialog's widgets on a given QDialog: a title label, a tab widget
 * with a Serial tab (device combo box and a grid of state, module and firmware rows) and a TCP/IP
 * tab (address and port fields and a link status), a stretch, and a row of Refresh, Connect and
 * Disconnect buttons. The helpers in the anonymous namespace create labels, detail values and icon
 * buttons with a name, point size and text in one call. setupUi must run before retranslateUi,
 * because retranslateUi writes to labels that setupUi creates; setupUi calls it itself as its last
 * text step.
 */
#include "ui/forms/deviceconnectorform.h"

#include "ui/forms/resourceicon.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Ui {

namespace {

// Copies the widget's current font and changes only its point size, so the family and weight stay
// whatever the widget resolved from its parent at this moment.
QFont pointFont(const QWidget* widget, int points)
{
    QFont font = widget->font();
    font.setPointSize(points);
    return font;
}

// Each label is a child of parent and takes its object name from the Latin-1 C string; text
// defaults to empty, which is how the three detail titles start until retranslateUi fills them.
QLabel* makeLabel(QWidget* parent, const char* name, int points, const QString& text = QString())
{
    auto* result = new QLabel(parent);
    result->setObjectName(QLatin1String(name));
    result->setFont(pointFont(result, points));
    result->setText(text);
    return result;
}

QLabel* detailValue(QWidget* parent, const char* name)
{
    // Value cells start as "N/A" at 12 points until the dialog's code writes a real state, module
    // or firmware value.
    QLabel* value = makeLabel(parent, name, 12, QStringLiteral("N/A"));
    // Expanding horizontally lets the value column take the spare width of the grid while the
    // title column keeps its preferred width.
    value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return value;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const char* icon)
{
    auto* result = new QPushButton(parent);
    result->setObjectName(QLatin1String(name));
    result->setText(text);
    result->setIcon(Ui::ResourceIcon::get(QLatin1String(icon)));
    // All three dialog buttons share a 32 by 32 icon size, whatever the icon's source size.
    result->setIconSize(QSize(32, 32));
    return result;
}

} // namespace

void DeviceConnector::setupUi(QDialog* dialog)
{
    // A name the caller already gave the dialog is kept; only an unnamed dialog gets the default.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("DeviceConnector"));
    // Opens at 657 by 343 but can shrink to 400 by 255; children that set no font of their own
    // inherit the 14-point dialog font set next.
    dialog->resize(657, 343);
    dialog->setMinimumSize(400, 255);
    dialog->setFont(pointFont(dialog, 14));
    dialog->setWindowTitle(QStringLiteral("Select device.."));
    dialog->setWindowIcon(Ui::ResourceIcon::get(QStringLiteral(":/app_icon")));
    // Widgets inside the dialog use this locale for number and date formatting unless they set
    // their own.
    dialog->setLocale(QLocale(QLocale::Russian, QLocale::Russia));

    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label_2 = makeLabel(dialog, "label_2", 14, QStringLiteral("Available devices:"));
    verticalLayout->addWidget(label_2);

    transport_tabs = new QTabWidget(dialog);
    transport_tabs->setObjectName(QStringLiteral("transport_tabs"));

    // Serial tab: the list of identified devices and the details of the selected one.
    tab_serial = new QWidget();
    tab_serial->setObjectName(QStringLiteral("tab_serial"));
    // Each tab joins the tab widget while still empty: the first one added is shown at once, and
    // showing it with its contents would lay them out and polish them before the dialog is ever open.
    transport_tabs->addTab(tab_serial, QStringLiteral("Serial"));
    // addTab gave the tab widget ownership of the parentless page, so it is deleted with the tab
    // widget; the layout built here becomes the page's layout.
    layout_serial = new QVBoxLayout(tab_serial);
    layout_serial->setObjectName(QStringLiteral("layout_serial"));
    selectBox = new QGroupBox(tab_serial);
    selectBox->setObjectName(QStringLiteral("selectBox"));
    selectBox->setFlat(false);
    selectBox->setFont(pointFont(selectBox, 12));
    selectBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    verticalLayout_2 = new QVBoxLayout(selectBox);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(10);
    comb_device_info = new QComboBox(selectBox);
    comb_device_info->setObjectName(QStringLiteral("comb_device_info"));
    comb_device_info->setMinimumHeight(38);
    comb_device_info->setFont(pointFont(comb_device_info, 10));
    // combobox-popup: 0 makes the combo box show its items as a plain list dropping down under the
    // box instead of the style's own popup.
    comb_device_info->setStyleSheet(QStringLiteral("QComboBox {\n    combobox-popup: 0;\n}"));
    // The box widens to its longest entry whenever the items change, so long device descriptions
    // are not cut off.
    comb_device_info->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    verticalLayout_2->addWidget(comb_device_info);
    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout_2->setHorizontalSpacing(6);
    gridLayout_2->setVerticalSpacing(15);
    // Titles go in column 0 and values in column 1, one row each for state (row 0), module (row 1)
    // and firmware version (row 2); the titles stay empty until retranslateUi.
    label_5 = makeLabel(selectBox, "label_5", 12);
    l_state = detailValue(selectBox, "l_state");
    label = makeLabel(selectBox, "label", 12);
    l_module = detailValue(selectBox, "l_module");
    label_3 = makeLabel(selectBox, "label_3", 12);
    l_fw_version = detailValue(selectBox, "l_fw_version");
    gridLayout_2->addWidget(label_5, 0, 0);
    gridLayout_2->addWidget(l_state, 0, 1);
    gridLayout_2->addWidget(label, 1, 0);
    gridLayout_2->addWidget(l_module, 1, 1);
    gridLayout_2->addWidget(label_3, 2, 0);
    gridLayout_2->addWidget(l_fw_version, 2, 1);
    verticalLayout_2->addLayout(gridLayout_2);
    layout_serial->addWidget(selectBox);

    // TCP/IP tab: host, port and the state of the network link.
    tab_tcp = new QWidget();
    tab_tcp->setObjectName(QStringLiteral("tab_tcp"));
    transport_tabs->addTab(tab_tcp, QStringLiteral("TCP/IP"));
    layout_tcp = new QVBoxLayout(tab_tcp);
    layout_tcp->setObjectName(QStringLiteral("layout_tcp"));
    tcp_connection_box = new QGroupBox(tab_tcp);
    tcp_connection_box->setObjectName(QStringLiteral("tcp_connection_box"));
    tcp_connection_box->setTitle(QStringLiteral("TCP Connection"));
    tcp_grid_layout = new QGridLayout(tcp_connection_box);
    tcp_grid_layout->setObjectName(QStringLiteral("tcp_grid_layout"));
    label_ip = makeLabel(tcp_connection_box, "label_ip", 16, QStringLiteral("IP Address:"));
    edit_ip_address = new QLineEdit(tcp_connection_box);
    edit_ip_address->setObjectName(QStringLiteral("edit_ip_address"));
    edit_ip_address->setFont(pointFont(edit_ip_address, 16));
    edit_ip_address->setPlaceholderText(QStringLiteral("192.168.1.100"));
    label_port = makeLabel(tcp_connection_box, "label_port", 16, QStringLiteral("Port:"));
    edit_port = new QLineEdit(tcp_connection_box);
    edit_port->setObjectName(QStringLiteral("edit_port"));
    edit_port->setFont(pointFont(edit_port, 16));
    label_tcp_status = makeLabel(tcp_connection_box, "label_tcp_status", 14, QStringLiteral("Status:"));
    // A fixed source text; retranslateUi leaves it untouched.
    l_tcp_status = makeLabel(tcp_connection_box, "l_tcp_status", 14, QStringLiteral("Not connected"));
    tcp_grid_layout->addWidget(label_ip, 0, 0);
    tcp_grid_layout->addWidget(edit_ip_address, 0, 1);
    tcp_grid_layout->addWidget(label_port, 1, 0);
    tcp_grid_layout->addWidget(edit_port, 1, 1);
    // The expanding spacer in row 2 pushes the status row to the bottom of the group box, away
    // from the address and port fields.
    tcp_grid_layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    tcp_grid_layout->addWidget(label_tcp_status, 3, 0);
    tcp_grid_layout->addWidget(l_tcp_status, 3, 1);
    layout_tcp->addWidget(tcp_connection_box);
    verticalLayout->addWidget(transport_tabs);

    // Takes the spare height between the tabs and the buttons, so the button row stays at the
    // bottom when the dialog grows.
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    btn_refresh = button(dialog, "btn_refresh", QStringLiteral(" Refresh"), ":/ui/refresh");
    btn_refresh->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    btn_refresh->setLayoutDirection(Qt::LeftToRight);
    btn_connect = button(dialog, "btn_connect", QStringLiteral(" Connect"), ":/ui/connected");
    // Connect starts disabled; nothing in this form enables it.
    btn_connect->setEnabled(false);
    btn_disconnect = button(dialog, "btn_disconnect", QStringLiteral("Disconnect from the current device"),
                            ":/ui/disconnected");
    btn_disconnect->setFont(pointFont(btn_disconnect, 14));
    horizontalLayout->addWidget(btn_refresh);
    // The spacer keeps Refresh at the left edge and pushes Connect and Disconnect to the right
    // edge.
    horizontalLayout->addItem(new QSpacerItem(96, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(btn_connect);
    horizontalLayout->addWidget(btn_disconnect);
    verticalLayout->addLayout(horizontalLayout);

    // Keyboard focus runs combo box, Connect, Disconnect, Refresh, address, port, then the tab
    // bar; the chain spans both tabs, and widgets on the hidden tab are skipped because invisible
    // widgets cannot take focus.
    QWidget::setTabOrder(comb_device_info, btn_connect);
    QWidget::setTabOrder(btn_connect, btn_disconnect);
    QWidget::setTabOrder(btn_disconnect, btn_refresh);
    QWidget::setTabOrder(btn_refresh, edit_ip_address);
    QWidget::setTabOrder(edit_ip_address, edit_port);
    QWidget::setTabOrder(edit_port, transport_tabs);

    // retranslateUi needs label_5, label and label_3, which exist only from this point.
    retranslateUi(dialog);
    // Index 0 is the Serial tab, the first one added.
    transport_tabs->setCurrentIndex(0);
}

void DeviceConnector::retranslateUi(QDialog* dialog)
{
    // The port field is left alone: a language load must not lose the port the user typed.
    dialog->setAccessibleDescription(QString());
    // The group box title is set empty on every call, so it never shows a caption.
    selectBox->setTitle(QString());
    // qtTrId uses the translators installed at the time of the call, so a call after a language
    // load swaps just these three titles.
    label_5->setText(qtTrId("devcon_state_title"));
    label->setText(qtTrId("devcon_module_title"));
    label_3->setText(qtTrId("devcon_cur_ver_title"));
}

} // namespace Ui
