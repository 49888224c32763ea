/*
 * Attaches input behaviour to edit boxes: upper case while typing, and trimming or number
 * formatting on leaving. The leaving actions all go through aoSair, which hangs a FiltroSaida on
 * the box, so screens need not derive their own edit class.
 */
#include "people/parametros/CamposParametros.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/ui/Guarda.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QObject>
#include <QRegularExpression>

namespace zv::cadastros {

namespace {

// Runs an action when its widget loses the focus.
class FiltroSaida : public QObject {
public:
    // The box is the filter's parent and deletes it, which is why aoSair can create one without
    // keeping the pointer.
    FiltroSaida(QWidget* campo, std::function<void()> acao)
        : QObject(campo)
        , m_acao(std::move(acao))
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut)
            zv::protege(alvo, [this] { m_acao(); });
        // False lets the box process the event too; otherwise it would miss its own loss of focus.
        return false;
    }

private:
    std::function<void()> m_acao;
};

} // namespace

void maiusculas(QLineEdit* campo, std::function<QString(QString)> troca)
{
    // textEdited comes only from the user's editing, so the setText below does not call this
    // again, and text set by code is not converted.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo, troca](const QString& texto) {
        QString novo = texto.toUpper();
        if (troca)
            novo = troca(novo);
        if (novo == texto)
            return;
        // setText moves the cursor to the end, so its place is worked out first. With the cursor
        // at 3 in five characters and troca dropping one, it becomes 3 - (5 - 4) = 2.
        const int cursor = campo->cursorPosition() - (texto.size() - novo.size());
        campo->setText(novo);
        campo->setCursorPosition(std::max(0, cursor));
    });
}

// With several actions on one box, the last one added runs first, as Qt calls event filters in
// that order.
void aoSair(QWidget* campo, std::function<void()> acao) { new FiltroSaida(campo, std::move(acao)); }

void aparaAoSair(QLineEdit* campo)
{
    aoSair(campo, [campo] {
        const QString aparado = campo->text().trimmed();
        if (aparado != campo->text())
            campo->setText(aparado);
    });
}

double numeroDe(const QString& texto) { return zv::numeroDigitado(texto, {}); }

QString duasCasas(double valor) { return zv::formataNumero(valor, 2, false); }

void campoValor(QLineEdit* campo, std::function<void()> depois)
{
    AplicaFiltro(campo, Filtro::SoNumero);
    aoSair(campo, [campo, depois] {
        // A read-only box or a refused value stays as it is, and depois does not run.
        if (campo->isReadOnly() || !ConfereValorCampo(campo))
            return;
        // A box bound to its column shows the value in its kind's format, read by its own rule.
        if (casasDoCampo(campo) >= 0)
            mostraNumero(campo, numeroDoCampo(campo));
        else
            campo->setText(duasCasas(numeroDe(campo->text())));
        if (depois)
            depois();
    });
}

QLineEdit* campoTexto(QWidget* pai, const char* nome, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

bool instalacaoListada(const QString& chave)
{
    return InstalacaoListada(QStringLiteral("CADASTROS"), chave, EstadoLogin().flagEmpresa);
}

} // namespace zv::cadastros
