#include "Mensagens.h"
#include "FiltroTeclado.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace zv {
namespace {

std::unique_ptr<Mensagens>& instancia()
{
    static std::unique_ptr<Mensagens> m = std::make_unique<MensagensQt>();
    return m;
}

QWidget* pai() { return QApplication::activeWindow(); }

} // namespace

Mensagens& Mensagens::atual() { return *instancia(); }

std::unique_ptr<Mensagens> Mensagens::troca(std::unique_ptr<Mensagens> nova)
{
    std::unique_ptr<Mensagens> antiga = std::move(instancia());
    instancia() = std::move(nova);
    return antiga;
}

void MensagensQt::mostra(Tipo tipo, const QString& texto, const QString& titulo)
{
    SemEnterParaTab semEnter;
    const QString t = titulo.isEmpty() ? QApplication::applicationName() : titulo;
    switch (tipo) {
    case Tipo::Aviso: QMessageBox::warning(pai(), t, texto); break;
    case Tipo::Erro:
    case Tipo::ErroRepetir: QMessageBox::critical(pai(), t, texto); break;
    default: QMessageBox::information(pai(), t, texto); break;
    }
}

bool MensagensQt::pergunta(const QString& texto, const QString& titulo)
{
    SemEnterParaTab semEnter;
    QMessageBox box(QMessageBox::Question, titulo.isEmpty() ? QApplication::applicationName() : titulo, texto,
                    QMessageBox::NoButton, pai());
    QPushButton* sim = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    box.setDefaultButton(sim);
    box.exec();
    return box.clickedButton() == sim;
}

bool MensagensQt::erroRepetir(const QString& texto)
{
    SemEnterParaTab semEnter;
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), texto, QMessageBox::NoButton, pai());
    QPushButton* repetir = box.addButton(QStringLiteral("&Repetir"), QMessageBox::AcceptRole);
    box.setDefaultButton(repetir);
    box.exec();
    return box.clickedButton() == repetir;
}

} // namespace zv
