#include "gui/shell/about_box.h"

#include <QPushButton>
#include <QSettings>
#include <QUrl>

#include "gui/shell/desktop.h"
#include "gui/shell/form_layout.h"
#include "gui/shell/help_paths.h"
#include "gui/shell/message_sink.h"

namespace zelmar::gui {
namespace {

constexpr ControlRow kControls[] = {
    {Kind::Picture, 1, "", {240, 240, 615, 615}},
    {Kind::TextArea, 1, "Zelmar 钻孔柱状图 " ZELMAR_VERSION "\n由钻孔数据生成钻孔综合柱状图的点、线交换文件",
     {1080, 120, 2775, 855}, 0, kCaptionBox},
    {Kind::Button, 1, "zid", {2760, 1080, 1095, 375}},
    {Kind::Label, 2, "版本：" ZELMAR_VERSION, {120, 1200, 2295, 255}},
    {Kind::Label, 1, "技术交流：", {120, 1680, 975, 255}},
    {Kind::TextBox, 2, "请与本单位地质资料室联系", {1200, 1680, 2655, 270}},
};

constexpr FormSpec kForm{"Form5", "关于软件", 3975, 2055, kControls};

}  // namespace

const FormSpec& about_form() { return kForm; }

AboutBox::AboutBox(const ShellServices& services) : services_(services) {
  build_form(this, kForm);
  connect(findChild<QPushButton*>(QStringLiteral("Command1")), &QPushButton::clicked, this, &AboutBox::open_web_page);
}

void AboutBox::open_web_page() {
  const QString fallback = default_web_page(services_.program_folder).toString(QUrl::FullyEncoded);
  const QString address = QSettings().value(QLatin1String(kWebPageKey), fallback).toString();
  const QUrl url(address);
  if (!may_open(url)) {
    services_.messages->show(this, MessageSink::Kind::Failure,
                             QStringLiteral("无法打开网页地址“%1”：设置 %2 只能是 http、https 或 file 地址")
                                 .arg(address, QLatin1String(kWebPageKey)));
    return;
  }
  open_address(services_, this, url);
}

}  // namespace zelmar::gui
