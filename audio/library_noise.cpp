/*
 * Installs a message handler that drops non-fatal Qt Multimedia messages and passes the rest to
 * the handler it replaced.
 */
#include "audio/library_noise.h"

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

namespace pokorin {
namespace {

QtMessageHandler next_handler = nullptr;

void DropQtMultimediaNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const bool noise = type != QtFatalMsg && (message.startsWith(QLatin1String("PulseAudioService:")) ||
                                            QByteArrayView(context.category).startsWith("qt.multimedia"));
  if (!noise && next_handler != nullptr) next_handler(type, context, message);
}

}  // namespace

void QuietQtMultimedia() {
  // Once next_handler is set, a second install would make the filter its own next handler and
  // recurse without end.
  if (LibraryNoiseWanted() || next_handler != nullptr) return;
  next_handler = qInstallMessageHandler(DropQtMultimediaNoise);
}

}  // namespace pokorin
