/*
 * Builds two scoring pages from one layout routine and keeps their eight points fields, two totals
 * and the classifications that follow from the sums. A load goes through m_copia, which reads the
 * stored points as texts and hands them to mostra; totaliza then adds the fields up and checks one
 * radio button per page. Leaving an enabled field reaches saiCampo through the event filter, which
 * checks the range and totals again. The save hands over the typed points together with the ones
 * last loaded or saved, so carrega has to run first to set the person and that basis.
 */
#include "people/fornecedores/AvaliacaoFornecedor.h"

#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/ui/Mensagens.h"
#include "frame/forms/CampoNumero.h"
#include "frame/data/Conexoes.h"
#include "frame/util/FiltrosTecla.h"

#include <QAbstractButton>
#include <algorithm>
#include <iterator>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace zv::cadastros::fornecedores {

namespace {

// The eight criteria share one index: 0 to 4 are on the supplier page, 5 to 7 on the provider
// page. QuesitosFornecedor is also the first provider index, so it must stay one above
// UltimoFornecedor.
constexpr int QuesitosFornecedor = 5;
constexpr int UltimoFornecedor = 4;
constexpr int UltimoPrestador = 7;

struct Classe {
    const char* titulo;
    const char* dica;
};
// Position c holds classification c + 1. totaliza and classificacao() count on this order, so the
// entries cannot be rearranged freely.
constexpr Classe Classes[4] = {
    {"Qualificação Plena", "A empresa atende satisfatoriamente aos requisitos da qualidade estabelecidos."},
    {"Qualificação com Restrição",
     "A empresa atende parcialmente aos requisitos estabelecidos,\nnão comprometendo significativamente a qualidade do produto."},
    {"Qualificação Suspensa",
     "A empresa apresenta várias pendências quanto aos requisitos de qualidade estabelecidos,\ncomprometendo "
     "significativamente a qualidade do produto."},
    {"Reprovado", ""},
};

// A points text ("49,5"); empty or not a number reads 0.
double numero(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0;
    // Text that deTexto refuses counts as 0, so totaling goes on while a value is half typed.
    // salva checks the fields on its own before it relies on this result.
    try {
        return zv::Currency::deTexto(t).paraDouble();
    } catch (const zv::Erro&) {
        return 0;
    }
}

// The Pessoa columns the points are kept in, in the order of quesitos().
constexpr const char* ColunasPontos[8] = {"nrAtendimento", "nrCompetitividade", "nrPontualidade", "nrConformidade",
                                          "nrQualidade",   "nrAtend",           "nrPont",         "nrQual"};

// A negative `casas` takes the default form of QString::number, so 7.5 gives "7,5"; with `casas` 2
// the same value gives "7,50". QString::number writes a point whatever the locale, hence the
// replacement.
QString comVirgula(double v, int casas = -1)
{
    QString t = casas < 0 ? QString::number(v) : QString::number(v, 'f', casas);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// The two callbacks given to m_copia use the labels and fields that montaFornecedor and
// montaPrestadores create, so no load may come before the constructor's body has run.
TAvaliacaoFornecedor::TAvaliacaoFornecedor(QObject* parent)
    : QObject(parent)
    , m_paginaFornecedor(new QWidget)
    , m_paginaPrestadores(new QWidget)
    , m_copia(
          [this](const QSqlDatabase&) {
              // The points as their fields show them (the text read back), so a point left alone is no change.
              const TAvaliacaoGravada gravada = avaliacaoGravada(m_cdPessoa);
              TAvaliacaoMostrada a{gravada.nome, {}};
              for (int i = 0; i < 8; ++i) {
                  // A null column stays an empty text and so remains distinct from a stored 0,
                  // which gives "0".
                  const QVariant v = gravada.pontos.value(i);
                  a.textos << (v.isNull() ? QString() : comVirgula(v.toDouble()));
              }
              return a;
          },
          [this](const TAvaliacaoMostrada& a) { mostra(a); })
{
    m_paginaFornecedor->setObjectName(QStringLiteral("TbAvaliacao"));
    m_paginaPrestadores->setObjectName(QStringLiteral("TbPrestadores"));
    montaFornecedor();
    montaPrestadores();
    // Installing the filter dereferences all eight pointers, so both pages must be built before
    // this loop.
    for (QLineEdit* campo : m_pontos)
        campo->installEventFilter(this);
    AplicaFiltro(m_totalFornecedor, Filtro::SoNumero);
    // The fields are still empty here: this call writes "0,00" into them and classifies a sum of
    // zero, so a classification is checked even before the first load.
    totaliza();
    bloqueia();
}

TAvaliacaoFornecedor::~TAvaliacaoFornecedor()
{
    // The QPointers read null when a tab widget has already deleted its pages, which prevents a
    // second delete.
    for (QWidget* w : {m_paginaFornecedor.data(), m_paginaPrestadores.data()})
        if (w && !w->parent())
            delete w;
}

namespace {

// The page body shared by both pages: the criteria grid (check box, what it measures, range,
// points), the total, the supplier's name and the classification.
QLineEdit* montaPagina(QWidget* pagina, int primeiro, int ultimo, QLineEdit** pontos, const char* nomeTotal,
                       QLabel*& nome, QRadioButton** classes, const char* prefixoClasse)
{
    auto* corpo = new QVBoxLayout(pagina);
    auto* grade = new QGridLayout;
    const char* titulos[] = {"Quesitos", "Ocorrências", "Faixa", "Pontos"};
    for (int c = 0; c < 4; ++c) {
        auto* t = new QLabel(QString::fromUtf8(titulos[c]));
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        grade->addWidget(t, 0, c);
    }
    for (int i = primeiro; i <= ultimo; ++i) {
        const TQuesito& q = quesitos()[i];
        // Row 0 holds the headings, so the first criterion of either page goes to row 1: on the
        // provider page index 5 gives 5 - 5 + 1 = 1.
        const int linha = i - primeiro + 1;
        auto* aplica = new QCheckBox(QString::fromUtf8(q.nome));
        aplica->setObjectName(QStringLiteral("Ckb") + QString::fromLatin1(q.campo));
        // Checked and disabled: the box just names the criterion, and no total or save reads it.
        aplica->setChecked(true);
        aplica->setEnabled(false);
        grade->addWidget(aplica, linha, 0);
        grade->addWidget(new QLabel(QString::fromUtf8(q.mede)), linha, 1);
        grade->addWidget(new QLabel(QStringLiteral("0 a %1").arg(q.maximo)), linha, 2);
        auto* campo = new QLineEdit;
        // salva finds the field to focus by comparing this object name with the field name in the
        // answer, so it must stay equal to q.campo.
        campo->setObjectName(QString::fromLatin1(q.campo));
        campo->setAccessibleName(QString::fromUtf8(q.nome));
        campo->setMaximumWidth(90);
        campo->setAlignment(Qt::AlignRight);
        // The column is taken by the same index as the criterion, so ColunasPontos and quesitos()
        // must be reordered together.
        ligaNumeroAColuna(campo, TipoNumero::Taxa, QStringLiteral("Pessoa"), QString::fromLatin1(ColunasPontos[i]));
        grade->addWidget(campo, linha, 3);
        // The index runs over both pages, so the two calls fill separate parts of one array.
        pontos[i] = campo;
    }
    // The row just below the last criterion: 4 - 0 + 2 = 6 on the supplier page, 7 - 5 + 2 = 4 on
    // the provider page.
    const int linhaTotal = ultimo - primeiro + 2;
    auto* rotuloTotal = new QLabel(QStringLiteral("Total"));
    rotuloTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(rotuloTotal, linhaTotal, 2);
    auto* total = new QLineEdit;
    total->setObjectName(QString::fromLatin1(nomeTotal));
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::NoFocus);
    total->setMaximumWidth(90);
    total->setAlignment(Qt::AlignRight);
    grade->addWidget(total, linhaTotal, 3);
    grade->setColumnStretch(1, 1);
    corpo->addLayout(grade);

    nome = new QLabel(QStringLiteral("Fornecedor: "));
    nome->setObjectName(QStringLiteral("Lbl") + QString::fromLatin1(prefixoClasse));
    corpo->addWidget(nome);
    auto* grupo = new QGroupBox(QStringLiteral("Classificação :"));
    auto* opcoes = new QVBoxLayout(grupo);
    for (int c = 0; c < 4; ++c) {
        auto* r = new QRadioButton(QString::fromUtf8(Classes[c].titulo));
        r->setObjectName(QString::fromLatin1(prefixoClasse) + QString::number(c + 1));
        r->setToolTip(QString::fromUtf8(Classes[c].dica));
        r->setEnabled(false); // set by the total only
        // The four buttons get the group box as their common parent, which makes them exclusive:
        // checking one in totaliza clears the previous one.
        opcoes->addWidget(r);
        classes[c] = r;
    }
    corpo->addWidget(grupo);
    corpo->addStretch(1);
    return total;
}

} // namespace

void TAvaliacaoFornecedor::montaFornecedor()
{
    m_totalFornecedor = montaPagina(m_paginaFornecedor, 0, UltimoFornecedor, m_pontos, "Edit1", m_nomeFornecedor,
                                    m_classeFornecedor, "RbFornecedor");
}

void TAvaliacaoFornecedor::montaPrestadores()
{
    m_totalPrestador = montaPagina(m_paginaPrestadores, QuesitosFornecedor, UltimoPrestador, m_pontos, "Edit2",
                                   m_nomePrestador, m_classePrestador, "RbPrestador");
}

QWidget* TAvaliacaoFornecedor::paginaFornecedor() const { return m_paginaFornecedor; }
QWidget* TAvaliacaoFornecedor::paginaPrestadores() const { return m_paginaPrestadores; }
QString TAvaliacaoFornecedor::tituloFornecedor() { return QStringLiteral("Avaliação Fornecedor"); }
QString TAvaliacaoFornecedor::tituloPrestadores() { return QStringLiteral("Avaliação Prestadores"); }
void TAvaliacaoFornecedor::defineBotaoSalvar(QAbstractButton* botao) { m_botaoSalvar = botao; }

void TAvaliacaoFornecedor::carrega(int cdPessoa)
{
    // Set before the load, because the load callback reads the person from m_cdPessoa.
    m_cdPessoa = cdPessoa;
    m_copia.carrega(ConexaoAtual());
}

void TAvaliacaoFornecedor::mostra(const TAvaliacaoMostrada& a)
{
    m_nomeFornecedor->setText(QStringLiteral("Fornecedor: ") + a.nome);
    m_nomePrestador->setText(QStringLiteral("Fornecedor: ") + a.nome);
    for (int i = 0; i < 8; ++i)
        m_pontos[i]->setText(a.textos.value(i));
    // Needed after the texts are set: it recomputes both totals and turns the empty text of a
    // point never given into "0,00".
    totaliza();
}

// Each criterion carries a pointer to its member of TPontosAvaliacao, so text i lands in the
// member of criterion i. A list shorter than eight gives 0 for the missing ones.
TPontosAvaliacao TAvaliacaoFornecedor::pontosDe(const QStringList& textos)
{
    TPontosAvaliacao p;
    for (int i = 0; i < 8; ++i)
        p.*quesitos()[i].pontos = numero(textos.value(i));
    return p;
}

QString TAvaliacaoFornecedor::registro() const
{
    // The name comes from the loaded copy; before a load the text ends after the dash.
    return QStringLiteral("o fornecedor %1 - %2").arg(m_cdPessoa).arg(m_copia.carregada() ? m_copia.copia().nome.trimmed() : QString());
}

void TAvaliacaoFornecedor::bloqueia()
{
    for (QLineEdit* campo : m_pontos)
        campo->setEnabled(false);
}

void TAvaliacaoFornecedor::libera()
{
    for (QLineEdit* campo : m_pontos)
        campo->setEnabled(true);
}

TPontosAvaliacao TAvaliacaoFornecedor::pontos() const
{
    QStringList textos;
    for (QLineEdit* campo : m_pontos)
        textos << campo->text();
    return pontosDe(textos);
}

int TAvaliacaoFornecedor::classificacao() const
{
    for (int c = 0; c < 4; ++c)
        if (m_classeFornecedor[c]->isChecked())
            return c + 1;
    // Without a checked button the answer is the lowest classification, "Reprovado".
    return 4;
}

void TAvaliacaoFornecedor::totaliza()
{
    // Totals one page. An empty field is rewritten as "0,00" and unreadable text adds 0, so 7,5
    // and 2 with the rest empty show 9,50. `classifica` must answer 1 to 4, since its result less
    // one indexes the four buttons.
    const auto pagina = [this](int primeiro, int ultimo, QLineEdit* total, QRadioButton** classes, auto classifica) {
        double soma = 0;
        for (int i = primeiro; i <= ultimo; ++i) {
            if (m_pontos[i]->text().trimmed().isEmpty())
                m_pontos[i]->setText(QStringLiteral("0,00"));
            soma += numero(m_pontos[i]->text());
        }
        total->setText(comVirgula(soma, 2));
        classes[classifica(soma) - 1]->setChecked(true);
    };
    pagina(0, UltimoFornecedor, m_totalFornecedor, m_classeFornecedor, classificacaoFornecedor);
    pagina(QuesitosFornecedor, UltimoPrestador, m_totalPrestador, m_classePrestador, classificacaoPrestador);
}

bool TAvaliacaoFornecedor::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(evento)->reason();
        // A message box or a popup taking the focus is not leaving the field.
        // Nor is the focus passing through a field on its way back to one that refused its value.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_voltando)
            if (auto* campo = qobject_cast<QLineEdit*>(objeto); campo && campo->isEnabled())
                saiCampo(campo);
    }
    // The base answers false, so the field still gets its own focus-out handling.
    return QObject::eventFilter(objeto, evento);
}

void TAvaliacaoFornecedor::saiCampo(QLineEdit* campo)
{
    // A field outside the array gives position 8 and is ignored.
    const int i = int(std::find(std::begin(m_pontos), std::end(m_pontos), campo) - std::begin(m_pontos));
    if (i >= 8)
        return;
    const double valor = numero(campo->text());
    // Zero, a negative value and an empty text all end up as "0".
    if (valor <= 0)
        campo->setText(QStringLiteral("0"));
    // The maximum itself is accepted; just a value above it is refused.
    const bool excedeu = valor > quesitos()[i].maximo;
    if (excedeu) {
        // The value stays as typed; the save refuses it.
        zv::mensagens().avisa(faixaExcedida(i));
        // Stays set until the deferred call below has given the focus back. Without it, the field
        // that loses the focus on the way would be checked too and could raise its own message.
        m_voltando = true;
        // Deferred to the event loop so that the focus change in progress ends first; the QPointer
        // covers a field deleted in the meantime.
        QTimer::singleShot(0, this, [this, volta = QPointer<QLineEdit>(campo)] {
            if (volta) {
                volta->setFocus();
                volta->selectAll();
            }
            m_voltando = false;
        });
    }
    totaliza();
    // Index 4 or 7 is the last field of its page. From there the focus goes on to the save button,
    // unless the value was refused or the button is disabled.
    if (!excedeu && (i == UltimoFornecedor || i == UltimoPrestador) && m_botaoSalvar && m_botaoSalvar->isEnabled())
        QTimer::singleShot(0, m_botaoSalvar.data(), [b = m_botaoSalvar] {
            if (b)
                b->setFocus();
        });
}

bool TAvaliacaoFornecedor::salva(bool novo)
{
    // A point that is not a number is refused naming its criterion, never saved as 0.
    for (QLineEdit* campo : m_pontos)
        if (!ConfereValorCampo(campo))
            return false;
    // Filled inside the callback below and read after it to choose the message.
    TRespostaFornecedor r;
    // Refused (nothing written): said so, and the points as stored shown again. Saved: the points
    // saved are what a later save compares with.
    const bool semRecusa = m_copia.salva(
        ConexaoAtual(),
        [&](const TAvaliacaoMostrada& carregada) {
            TAvaliacaoMostrada agora{carregada.nome, {}};
            for (QLineEdit* campo : m_pontos)
                agora.textos << campo->text();
            // Passes the points typed now and the ones from the last load or save, both converted
            // by pontosDe, so they are compared on equal terms.
            r = gravaAvaliacao(m_cdPessoa, pontosDe(agora.textos), novo, pontosDe(carregada.textos), registro());
            // The returned value becomes the new basis of comparison. After a failed write it is
            // the old one, so a second attempt still compares with what was loaded.
            return r.ok() ? agora : carregada;
        },
        registro());
    // The pages show the stored points again here, so the fields are locked; true makes the caller
    // return to the browse buttons, as after a save.
    if (!semRecusa) {
        bloqueia();
        return true;
    }
    if (r.ok()) {
        zv::mensagens().informa(r.mensagem);
        return true;
    }
    if (r.tipo == TRespostaFornecedor::Tipo::Erro) {
        zv::mensagens().erro(r.mensagem);
        return false;
    }
    // The remaining answers are refusals that may name a field. When no object name matches
    // r.campo, the focus stays where it is.
    zv::mensagens().avisa(r.mensagem);
    for (QLineEdit* campo : m_pontos)
        if (campo->objectName() == r.campo) {
            campo->setFocus();
            campo->selectAll();
        }
    return false;
}

} // namespace zv::cadastros::fornecedores

#include "moc_AvaliacaoFornecedor.cpp"
