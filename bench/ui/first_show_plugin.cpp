// A Qt generic plugin that timestamps a program's first shown window. Loaded
// into any Qt program by the environment (QT_PLUGIN_PATH naming this build's
// plugins folder, QT_QPA_GENERIC_PLUGINS=tarsevofirstshow), so the programs
// measured stay unchanged. When the first window has been exposed and its
// first frame painted, it prints "shown <CLOCK_MONOTONIC nanoseconds>" on
// standard output and ends the process at once.
#include <QtGui/qgenericplugin.h>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

constexpr long long kNanosecondsPerSecond = 1000000000LL;

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * kNanosecondsPerSecond + now.tv_nsec;
}

class FirstShowWatcher : public QObject {
 public:
  explicit FirstShowWatcher(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Expose) {
      const auto* window = qobject_cast<QWindow*>(watched);
      if (window != nullptr && window->isExposed()) {
        seen_ = true;
        // Runs once the expose and the paint it asks for are handled.
        QTimer::singleShot(0, [] {
          std::printf("shown %lld\n", MonotonicNanoseconds());
          std::fflush(stdout);
          std::_Exit(0);
        });
      }
    }
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

class FirstShowPlugin : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "first_show_plugin.json")

 public:
  QObject* create(const QString& /*key*/, const QString& /*parameters*/) override {
    auto* watcher = new FirstShowWatcher(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
    return watcher;
  }
};

#include "first_show_plugin.moc"
