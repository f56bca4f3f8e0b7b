#pragma once

// The form of the device connector dialog: its widgets, laid out and named as the dialog's code
// expects them. setupUi builds them on the dialog; retranslateUi sets the texts the form itself
// translates (the three detail titles); every other caption keeps its source text until the
// dialog's own retranslation.

#include <QtGlobal>

class QComboBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace Ui {

class DeviceConnector
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    QLabel* label_2 = nullptr;
    QTabWidget* transport_tabs = nullptr;
    QWidget* tab_serial = nullptr;
    QVBoxLayout* layout_serial = nullptr;
    QGroupBox* selectBox = nullptr;
    QVBoxLayout* verticalLayout_2 = nullptr;
    QComboBox* comb_device_info = nullptr;
    QGridLayout* gridLayout_2 = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* l_state = nullptr;
    QLabel* label = nullptr;
    QLabel* l_module = nullptr;
    QLabel* label_3 = nullptr;
    QLabel* l_fw_version = nullptr;
    QWidget* tab_tcp = nullptr;
    QVBoxLayout* layout_tcp = nullptr;
    QGroupBox* tcp_connection_box = nullptr;
    QGridLayout* tcp_grid_layout = nullptr;
    QLabel* label_ip = nullptr;
    QLineEdit* edit_ip_address = nullptr;
    QLabel* label_port = nullptr;
    QLineEdit* edit_port = nullptr;
    QLabel* label_tcp_status = nullptr;
    QLabel* l_tcp_status = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* btn_refresh = nullptr;
    QPushButton* btn_connect = nullptr;
    QPushButton* btn_disconnect = nullptr;

    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);
};

} // namespace Ui
