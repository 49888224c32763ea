/*
 * Ties a line edit to a numeric column: the column's measure and the kind of number give the
 * decimals taken, the length, the width and the key filter, and dynamic properties on the box keep
 * the outcome for later formatting. Typed text is read by parsers that throw on malformed input;
 * the exit filter and the grid-cell writer catch that and tell the user, while the plain readers
 * pass it to their caller. A box must be bound before it is formatted, or it is shown as an amount
 * with two decimals.
 */
#include "frame/forms/CampoNumero.h"
#include "frame/forms/SaidaNumero.h"

#include "frame/session/CasasDecimais.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/db/LarguraColuna.h"
#include "platform/ui/EdicaoGrade.h"
#include "platform/ui/Mensagens.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

constexpr const char* kTipo = "zvNumeroTipo";
constexpr const char* kCasas = "zvNumeroCasas";
constexpr const char* kMilhar = "zvNumeroMilhar";
constexpr const char* kColuna = "zvColunaNumero";

using zv::db::MedidaColuna;

// The most decimals a price is configured to (CasasPreco from 1 to 10).
constexpr int PrecoMaximo = 10;

// The decimals the box takes: a price or a quantity every decimal the store may keep (a price put
// in the box with more decimals than configured is still read whole), an amount or a rate its own.
int casasAceitas(TipoNumero tipo, const MedidaColuna& m, int casas)
{
    // A negative count asks for the kind's default; an explicit one, zero included, replaces it
    // but is still bounded by the column below.
    int r = casas;
    if (r < 0) {
        switch (tipo) {
        case TipoNumero::Valor: r = 2; break;
        case TipoNumero::Preco: r = PrecoMaximo; break;
        case TipoNumero::Quantidade: r = zv::casas::QtdMaxima; break;
        case TipoNumero::Taxa: r = 2; break;
        }
    }
    // A price defaulting to 10 decimals over a column of scale 4 takes 4; an integer column takes
    // none, whatever was asked.
    if (m.tipo == MedidaColuna::Tipo::Decimal)
        r = std::min(r, m.escala);
    else if (m.tipo == MedidaColuna::Tipo::Inteiro)
        r = 0;
    return r;
}

// The decimals the box shows its value with, which its length is measured at.
int casasMostradas(TipoNumero tipo, int aceitas)
{
    // A price box taking 4 decimals shows 2 when 2 are configured, and still 4 when 6 are.
    return tipo == TipoNumero::Preco ? std::min(aceitas, zv::casas::preco()) : aceitas;
}

// The most characters the column's value takes in the box.
int caracteresDe(TipoNumero tipo, const MedidaColuna& m, int casas)
{
    if (tipo != TipoNumero::Taxa)
        return m.caracteres(casas);
    // A rate: sign, integer digits, comma and decimals; no thousands points.
    int inteiros = 0;
    switch (m.tipo) {
    case MedidaColuna::Tipo::Decimal: inteiros = m.digitos - m.escala; break;
    // Here the digits are a total shared by both sides of the comma: 15 digits shown with 2
    // decimals leave 13 integer ones.
    case MedidaColuna::Tipo::Real: inteiros = m.digitos - casas; break;
    case MedidaColuna::Tipo::Inteiro: inteiros = m.digitos; break;
    default: break;
    }
    // A decimal column of 5 digits and scale 2, shown with 2 decimals, gives 1 + 3 + 1 + 2 = 7,
    // the length of -999,99. Without decimals the comma goes too.
    return 1 + inteiros + (casas > 0 ? 1 + casas : 0);
}

// Wide enough to show `caracteres` digits whole.
void ajustaLargura(QLineEdit* campo, int caracteres)
{
    const QFontMetrics fm(campo->font());
    QStyleOptionFrame opcao;
    opcao.initFrom(campo);
    opcao.lineWidth = campo->hasFrame() ? campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcao, campo) : 0;
    const QSize texto(fm.horizontalAdvance(QString(caracteres, u'8')) + 2 * 2 /* the edit's own side margins */ +
                          campo->textMargins().left() + campo->textMargins().right() + 1,
                      fm.height());
    const int largura = campo->style()->sizeFromContents(QStyle::CT_LineEdit, &opcao, texto, campo).width();
    campo->setMinimumWidth(largura);
    if (campo->maximumWidth() < largura)
        campo->setMaximumWidth(largura);
}

zv::RegraNumero regraDe(const QLineEdit* campo) { return RegraDoCampo(campo); }

// The exit check of a bound box; installed again whenever the box gets the focus, so it runs
// before the exits the screen hooked to the box and can keep them from running.
class SaidaNumero : public QObject {
public:
    explicit SaidaNumero(QLineEdit* campo)
        : QObject(campo)
        , m_campo(campo)
        , m_classe(campo->metaObject())
    {
        // The name is how confereNumeroNaSaida and numeroParaCelula recognise a box that already
        // has the check.
        setObjectName(QStringLiteral("zvSaidaNumero"));
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        // While the box is being destroyed its metaObject() falls back to a base class, so the
        // comparison keeps a late focus event from reading a line edit that is partly gone.
        if (alvo != m_campo || alvo->metaObject() != m_classe)
            return false;
        if (e->type() == QEvent::FocusIn) {
            // Qt calls the filter installed last first, and installing the same one again moves it
            // to the front instead of adding a second.
            m_campo->installEventFilter(this);
            return false;
        }
        if (e->type() != QEvent::FocusOut || m_campo->isReadOnly() || !m_campo->isEnabled())
            return false;
        // A window that closes also takes the focus away; a box in a hidden window is not held
        // back.
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason && m_campo->window()->isHidden())
            return false;
        // A popup, such as the box's own context menu, borrows the focus while the user is still
        // editing.
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::PopupFocusReason)
            return false;
        try {
            // The value is dropped; only whether the parse throws matters here.
            zv::numeroDigitado(m_campo->text(), NomeCampo(m_campo), regraDe(m_campo));
            return false;
        } catch (const zv::Erro& erro) {
            zv::mensagens().avisa(erro.mensagem());
        }
        m_campo->setFocus(Qt::OtherFocusReason);
        m_campo->selectAll();
        // Consuming the event keeps it from the filters installed earlier and from the box itself,
        // so editingFinished is not emitted for the refused text.
        return true;
    }

private:
    QLineEdit* m_campo;
    const QMetaObject* m_classe;
};

} // namespace

void ligaNumeroAColuna(QLineEdit* campo, TipoNumero tipo, const QString& tabela, const QString& coluna, int casas,
                       int maximo)
{
    const MedidaColuna medida = zv::db::medidaColuna(tabela, coluna);
    // Checked before the box is touched, so a refused column leaves it exactly as it was.
    if (medida.tipo == MedidaColuna::Tipo::Texto || medida.tipo == MedidaColuna::Tipo::Outro)
        throw zv::Erro(QStringLiteral("A coluna %1.%2 não guarda números.").arg(tabela, coluna));
    const int aceitas = casasAceitas(tipo, medida, casas);
    // The length follows the decimals shown, while the property set below keeps those accepted,
    // which for a price may be more.
    int caracteres = caracteresDe(tipo, medida, casasMostradas(tipo, aceitas));
    if (maximo > 0)
        caracteres = std::min(caracteres, maximo);
    campo->setProperty(kTipo, static_cast<int>(tipo));
    campo->setProperty(kCasas, aceitas);
    campo->setProperty(kMilhar, tipo != TipoNumero::Taxa);
    campo->setProperty(kColuna, QString(tabela + QLatin1Char('.') + coluna));
    campo->setMaxLength(caracteres);
    ajustaLargura(campo, caracteres);
    // The screen's own amount filter stays (a money box may take ValorKeyPress); a rate box never
    // guesses thousands.
    if (tipo == TipoNumero::Taxa)
        AplicaFiltro(campo, Filtro::Taxa);
    else if (!CampoDeValor(campo))
        AplicaFiltro(campo, Filtro::SoNumero);
    confereNumeroNaSaida(campo);
}

void confereNumeroNaSaida(QLineEdit* campo)
{
    // Binding a box twice, or asking for the check on a bound one, leaves a single filter, so a
    // bad text is reported once.
    if (!campo->findChild<QObject*>(QStringLiteral("zvSaidaNumero"), Qt::FindDirectChildrenOnly))
        new SaidaNumero(campo);
}

int casasDoCampo(const QLineEdit* campo)
{
    const QVariant casas = campo ? campo->property(kCasas) : QVariant();
    // The -1 keeps an unbound box apart from one bound to an integer column, which takes 0
    // decimals.
    return casas.isValid() ? casas.toInt() : -1;
}

double numeroDoCampo(const QLineEdit* campo) { return zv::numeroDigitado(campo->text(), NomeCampo(campo), regraDe(campo)); }

zv::Currency valorDoCampo(const QLineEdit* campo)
{
    zv::RegraNumero regra = regraDe(campo);
    return zv::moedaDigitada(campo->text(), NomeCampo(campo), regra);
}

QString textoDoCampo(const QLineEdit* campo, double valor)
{
    const QVariant tipo = campo->property(kTipo);
    const int casas = casasDoCampo(campo);
    switch (tipo.isValid() ? static_cast<TipoNumero>(tipo.toInt()) : TipoNumero::Valor) {
    case TipoNumero::Valor: return zv::formataNumero(valor, casas < 0 ? 2 : casas);
    case TipoNumero::Preco: return zv::formataNumero(valor, casas < 0 ? zv::casas::preco() : casasMostradas(TipoNumero::Preco, casas));
    case TipoNumero::Quantidade: return zv::casas::formataQtd(valor, false);
    case TipoNumero::Taxa: return zv::formataNumero(valor, casas < 0 ? 2 : casas, false);
    }
    return {};
}

void mostraNumero(QLineEdit* campo, double valor) { campo->setText(textoDoCampo(campo, valor)); }

void mostraValor(QLineEdit* campo, zv::Currency valor)
{
    const int casas = casasDoCampo(campo);
    // Asks for four decimals at most: a box that takes 10 is formatted with 4, one that takes 2
    // with 2.
    campo->setText(valor.formata(casas < 0 ? 2 : std::min(casas, 4)));
}

QLineEdit* campoNumeroDaColuna(QWidget* pai, const char* nome, TipoNumero tipo, const QString& tabela, const QString& coluna,
                               const QString& inicial, int casas)
{
    auto* e = new QLineEdit(inicial, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    ligaNumeroAColuna(e, tipo, tabela, coluna, casas);
    return e;
}

bool numeroParaCelula(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice)
{
    auto* e = qobject_cast<QLineEdit*>(editor);
    if (!e)
        return false;
    const bool ligado = casasDoCampo(e) >= 0;
    if (!ligado && !e->findChild<QObject*>(QStringLiteral("zvSaidaNumero"), Qt::FindDirectChildrenOnly))
        return false;
    // Set before the text is read, so a refusal can name the column; a name the editor already has
    // is kept.
    if (e->accessibleName().isEmpty() && modelo)
        e->setAccessibleName(modelo->headerData(indice.column(), Qt::Horizontal).toString());
    try {
        const double v = numeroDoCampo(e);
        // The text is read before this write, so a malformed one throws with the model untouched.
        modelo->setData(indice, ligado ? textoDoCampo(e, v) : e->text().trimmed(), Qt::EditRole);
    } catch (const zv::Erro& erro) {
        zv::recusaCelula(editor);
        zv::mensagens().avisa(erro.mensagem());
    }
    // True after a refusal as well: on false DelegadoNumero::setModelData would hand the editor to
    // the base delegate, which would write the refused text into the cell.
    return true;
}
