#include "platform/ui/Mensagens.h"
#include "platform/ui/FiltroTeclado.h"

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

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

bool Mensagens::perguntaPadrao(const QString& texto, Botao padrao, const QString& titulo)
{
    Q_UNUSED(padrao);
    return pergunta(texto, titulo);
}

bool Mensagens::escolhe(const QString& texto, const QString& primeira, const QString& segunda, const QString& titulo)
{
    Q_UNUSED(primeira);
    Q_UNUSED(segunda);
    return pergunta(texto, titulo);
}

Mensagens::Botao Mensagens::perguntaCancela(const QString& texto, Botao padrao, const QString& titulo)
{
    Q_UNUSED(padrao);
    return pergunta(texto, titulo) ? Botao::Sim : Botao::Nao;
}

Mensagens::Botao Mensagens::escolheCancela(const QString& texto, const QString& primeira, const QString& segunda, Botao padrao,
                                           const QString& titulo)
{
    Q_UNUSED(primeira);
    Q_UNUSED(segunda);
    return perguntaCancela(texto, padrao, titulo);
}

namespace {

// While a question is up, a key that types text (a letter, a digit, a space, without Alt, Ctrl or
// Meta) and a key held down (its repeats) answer nothing: a question often comes up while the user
// is typing (on leaving a field, on a double-click meant to edit a cell), and the next letter typed,
// or the Enter still held, must not answer it. It is answered on purpose: Enter (the default
// button), Esc, Alt with the underlined letter, Tab to another button and Enter, or the mouse.
class TeclasDaPergunta : public QObject {
public:
    using QObject::QObject;

    void vigia(QWidget* caixa)
    {
        caixa->installEventFilter(this);
        for (QWidget* w : caixa->findChildren<QWidget*>())
            w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease && e->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(alvo, e);
        const auto* k = static_cast<const QKeyEvent*>(e);
        if (k->isAutoRepeat())
            return true;
        return e->type() == QEvent::KeyPress && digitaTexto(*k);
    }

private:
    static bool digitaTexto(const QKeyEvent& k)
    {
        if (k.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
            return false;
        const QString texto = k.text();
        return !texto.isEmpty() && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c.isPrint(); });
    }
};

// A question box with the given buttons; answers the one pressed (Esc: the last one).
// `rotulos`: the captions of Yes and No when the question names its answers.
Mensagens::Botao perguntaQt(const QString& texto, const QString& titulo, std::initializer_list<Mensagens::Botao> botoes,
                            Mensagens::Botao padrao, const QStringList& rotulos = {})
{
    SemEnterParaTab semEnter;
    QMessageBox box(QMessageBox::Question, titulo.isEmpty() ? QApplication::applicationName() : titulo, texto,
                    QMessageBox::NoButton, pai());
    QList<QPair<QPushButton*, Mensagens::Botao>> criados;
    for (Mensagens::Botao b : botoes) {
        QPushButton* p = nullptr;
        switch (b) {
        case Mensagens::Botao::Sim:
            p = box.addButton(rotulos.size() > 0 ? rotulos.at(0) : QStringLiteral("&Sim"), QMessageBox::YesRole);
            break;
        case Mensagens::Botao::Nao:
            p = box.addButton(rotulos.size() > 1 ? rotulos.at(1) : QStringLiteral("&Não"), QMessageBox::NoRole);
            break;
        case Mensagens::Botao::Cancelar: p = box.addButton(QStringLiteral("&Cancelar"), QMessageBox::RejectRole); break;
        }
        criados.append({p, b});
        if (b == padrao)
            box.setDefaultButton(p);
    }
    box.setEscapeButton(criados.constLast().first);
    TeclasDaPergunta teclas;
    teclas.vigia(&box);
    box.exec();
    for (const auto& [p, b] : criados)
        if (box.clickedButton() == p)
            return b;
    return criados.constLast().second;
}

} // namespace

bool MensagensQt::pergunta(const QString& texto, const QString& titulo)
{
    return perguntaPadrao(texto, Botao::Sim, titulo);
}

bool MensagensQt::perguntaPadrao(const QString& texto, Botao padrao, const QString& titulo)
{
    return perguntaQt(texto, titulo, {Botao::Sim, Botao::Nao}, padrao) == Botao::Sim;
}

Mensagens::Botao MensagensQt::perguntaCancela(const QString& texto, Botao padrao, const QString& titulo)
{
    return perguntaQt(texto, titulo, {Botao::Sim, Botao::Nao, Botao::Cancelar}, padrao);
}

bool MensagensQt::escolhe(const QString& texto, const QString& primeira, const QString& segunda, const QString& titulo)
{
    return perguntaQt(texto, titulo, {Botao::Sim, Botao::Nao}, Botao::Sim, {primeira, segunda}) == Botao::Sim;
}

Mensagens::Botao MensagensQt::escolheCancela(const QString& texto, const QString& primeira, const QString& segunda, Botao padrao,
                                             const QString& titulo)
{
    return perguntaQt(texto, titulo, {Botao::Sim, Botao::Nao, Botao::Cancelar}, padrao, {primeira, segunda});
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

std::optional<QString> pedeTextoNaTela(QWidget* pai, const QString& titulo, const QString& rotulo)
{
    SemEnterParaTab semTab;
    bool ok = false;
    const QString t = QInputDialog::getText(pai, titulo, rotulo, QLineEdit::Normal, {}, &ok);
    if (!ok)
        return std::nullopt;
    return t;
}

} // namespace zv
