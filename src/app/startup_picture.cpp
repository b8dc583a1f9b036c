#include "app/startup_picture.h"

#include <QCoreApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ostrelina {
namespace {

const QColor kVerde(0x2e, 0x7d, 0x32);
const QColor kVerdeClaro(0x9c, 0xcc, 0x65);
const QColor kAmarelo(0xf9, 0xa8, 0x25);

// A pasture hill under a sun, in a square of side `lado` at the origin.
void DesenharMarca(QPainter& p, qreal lado) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xe8, 0xf5, 0xe9));
  p.drawRoundedRect(QRectF(0, 0, lado, lado), lado * 0.18, lado * 0.18);
  p.setBrush(kAmarelo);
  p.drawEllipse(QPointF(lado * 0.68, lado * 0.34), lado * 0.14, lado * 0.14);
  QPainterPath colina;
  colina.moveTo(0, lado * 0.72);
  colina.cubicTo(lado * 0.3, lado * 0.48, lado * 0.62, lado * 0.56, lado, lado * 0.66);
  colina.lineTo(lado, lado * 0.82);
  colina.quadTo(lado, lado, lado * 0.82, lado);
  colina.lineTo(lado * 0.18, lado);
  colina.quadTo(0, lado, 0, lado * 0.82);
  colina.closeSubpath();
  p.setBrush(kVerde);
  p.drawPath(colina);
  // Three blades of grass.
  p.setPen(QPen(kVerdeClaro, lado * 0.035, Qt::SolidLine, Qt::RoundCap));
  for (int i = 0; i < 3; ++i) {
    const qreal x = lado * (0.24 + 0.08 * i);
    p.drawLine(QPointF(x, lado * 0.82), QPointF(x + lado * (0.02 * (i - 1)), lado * 0.7));
  }
  p.restore();
}

}  // namespace

QPixmap ImagemAbertura() {
  QPixmap imagem(520, 300);
  QPainter p(&imagem);
  QLinearGradient fundo(0, 0, 0, imagem.height());
  fundo.setColorAt(0, QColor(0xf1, 0xf8, 0xe9));
  fundo.setColorAt(1, QColor(0xc5, 0xe1, 0xa5));
  p.fillRect(imagem.rect(), fundo);
  p.translate(40, 70);
  DesenharMarca(p, 140);
  p.resetTransform();
  p.setPen(kVerde);
  QFont titulo = p.font();
  titulo.setPointSize(26);
  titulo.setBold(true);
  p.setFont(titulo);
  p.drawText(QRect(200, 80, 310, 50), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ostrelina"));
  QFont texto = p.font();
  texto.setPointSize(11);
  texto.setBold(false);
  p.setFont(texto);
  p.setPen(QColor(0x33, 0x33, 0x33));
  p.drawText(QRect(200, 130, 310, 80), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Recria e engorda de bovinos de corte\na pasto e em confinamento"));
  p.drawText(QRect(200, 240, 310, 30), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Calvora  ·  versão ") + QCoreApplication::applicationVersion());
  return imagem;
}

QIcon IconeOstrelina() {
  QIcon icone;
  for (int lado : {16, 32, 64, 128}) {
    QPixmap imagem(lado, lado);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    DesenharMarca(p, lado);
    p.end();
    icone.addPixmap(imagem);
  }
  return icone;
}

}  // namespace ostrelina
