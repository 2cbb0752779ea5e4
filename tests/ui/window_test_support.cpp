#include "window_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "ui/auto_size_label.h"
#include "ui/latin1_line_edit.h"
#include "ui/main_window.h"
#include "ui/window_placement.h"

namespace tarsevo::ui {
namespace {

QtMessageHandler passOn = nullptr;

void DropOffscreenWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message == QLatin1String("This plugin does not support raise()") ||
      message == QLatin1String("This plugin does not support grabbing the keyboard") ||
      message == QLatin1String("This plugin does not support propagateSizeHints()")) {
    return;
  }
  if (passOn != nullptr) {
    passOn(type, context, message);
  }
}

}  // namespace

void RecordingPresenter::ShowError(QWidget* /*parent*/, const QString& title, const QString& text) {
  titles.append(title);
  texts.append(text);
}

void ScriptedDialogs::Choose(const QString& fileName, int filterIndex) {
  choices_.append({true, fileName, filterIndex});
}

void ScriptedDialogs::Cancel() { choices_.append({false, QString(), 0}); }

bool ScriptedDialogs::Execute(QWidget* /*parent*/, FileDialog& dialog) {
  shown.append(dialog);
  if (choices_.isEmpty()) {
    return false;
  }
  const Choice choice = choices_.takeFirst();
  if (!choice.accept) {
    return false;
  }
  dialog.FileName = choice.fileName;
  dialog.FilterIndex = choice.filterIndex;
  return true;
}

bool ScriptedDialogs::ConfirmReplace(QWidget* /*parent*/, const QString& /*title*/, const QString& fileName) {
  replaceAsked.append(fileName);
  return !replaceAnswers.isEmpty() && replaceAnswers.takeFirst();
}

void Type(QWidget* widget, const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    // One key per character; a surrogate pair is one character.
    const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    const QString character = text.mid(i, length);
    const auto key = static_cast<Qt::Key>(character.toUpper().toUcs4().value(0));
    QTest::sendKeyEvent(QTest::Click, widget, key, character, Qt::NoModifier);
    i += length - 1;
  }
}

void Retype(Latin1LineEdit* field, const QString& text) {
  field->setFocus();
  Press(field, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    Press(field, Qt::Key_Delete);
  } else {
    Type(field, text);
  }
}

void Paste(QWidget* widget, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  Press(widget, Qt::Key_V, Qt::ControlModifier);
}

void Press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) { QTest::keyClick(widget, key, modifiers); }

void Click(QAbstractButton* button) {
  // A check box takes clicks on its box; a push button anywhere.
  const QPoint point =
      qobject_cast<QCheckBox*>(button) != nullptr ? QPoint(6, button->height() / 2) : button->rect().center();
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, point);
}

void QuietOffscreenWarnings() { passOn = qInstallMessageHandler(DropOffscreenWarnings); }

void ChooseMenuItem(const TForm1& form, QAction* item) {
  QMenuBar* bar = form.MainMenu1;
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(form.File1->menuAction()).center());
  QMenu* menu = form.File1;
  if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) {
    return;
  }
  QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
}

QMap<QString, QString> Shown(const TForm1& form) {
  QMap<QString, QString> shown;
  for (const auto& [name, field] : {std::pair{"SeqEdit", form.SeqEdit}, std::pair{"CompSeqEdit", form.CompSeqEdit},
                                    std::pair{"RevCompSeqEdit", form.RevCompSeqEdit},
                                    std::pair{"NaConcEdit", form.NaConcEdit}, std::pair{"ODEdit", form.ODEdit},
                                    std::pair{"Conc2Edit", form.Conc2Edit}, std::pair{"Conc3Edit", form.Conc3Edit}}) {
    shown.insert(QString::fromLatin1(name), field->text());
  }
  for (const auto& [name, label] :
       {std::pair{"LengthLabel", form.LengthLabel}, std::pair{"ALabel", form.ALabel}, std::pair{"CLabel", form.CLabel},
        std::pair{"GLabel", form.GLabel}, std::pair{"TLabel", form.TLabel},
        std::pair{"GCcontentLabel", form.GCcontentLabel}, std::pair{"MolecularWeightLabel", form.MolecularWeightLabel},
        std::pair{"BasicTmLabel", form.BasicTmLabel}, std::pair{"SaltAdjustedTmLabel", form.SaltAdjustedTmLabel},
        std::pair{"FileNameLabel", form.FileNameLabel}}) {
    shown.insert(QString::fromLatin1(name), label->text());
  }
  const auto state = [](const QCheckBox* box) {
    return box->isChecked() ? QStringLiteral("checked") : QStringLiteral("clear");
  };
  shown.insert(QStringLiteral("Phosph5CheckBox"), state(form.Phosph5CheckBox));
  shown.insert(QStringLiteral("Phosph3CheckBox"), state(form.Phosph3CheckBox));
  return shown;
}

void StartTestWindow(TestWindow& window, const QString& errorTitle, DecimalPointSource decimalPoint) {
  window.form.reset();
  window.session = std::make_unique<CalcSession>();
  window.state = &window.session->State();
  window.errors = std::make_unique<RecordingPresenter>();
  window.dialogs = std::make_unique<ScriptedDialogs>();
  window.form =
      std::make_unique<TForm1>(*window.session, *window.errors, *window.dialogs, errorTitle, std::move(decimalPoint));
  ShowCentred(*window.form);
}

}  // namespace tarsevo::ui
