/*
 * Runs three modal look-ups, for NCM, service classification and CEST, on one class that takes its
 * statement, captions, columns and key behaviour from a constant Definicao. A public function goes
 * through mostra, which opens the dialog and blocks in executa. MontaConsulta writes the statement
 * for a search, and the model's reset then calls aposPesquisa to hide columns and show the count.
 * A pick ends in Escolhe, which stores the row in m_escolhido, and mostra copies it when the
 * dialog finishes. The dialogs hold a reference to their Definicao, so it must outlive them, as
 * the constants here do.
 */
#include "products/consulta/ClassificacaoFiscal.h"

#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace zv::cadprodutos {

// Describes one look-up. itens, campos, ordens and rotulos are parallel lists indexed by the same
// mode, so an entry added to one needs its partner at the same position in the others. In Fiscal,
// mode 1 is the entry "NCM", searched in CL.cdClassificacao and ordered by that column, then by
// CL.cdCodigo.
struct TConsultaClassificacao::Definicao {
    QString nome;               // objectName
    QString titulo;             // caption
    QString base;               // the statement up to WHERE
    QStringList itens;          // CbxPesquisa
    QStringList campos;         // searched column of each item
    QStringList ordens;         // order of each item
    QString rotuloInicial;      // LblMdConsulta at opening
    QStringList rotulos;        // LblMdConsulta once an item is chosen
    QStringList titulos;        // shown columns
    // Counted from the left of the SELECT. Fiscal reads eight columns and shows 5, so indexes 5, 6
    // and 7 stay hidden for Escolhe to read.
    int colunasVisiveis;        // the first columns shown; the others are read on a pick
    // Zero-based: 4 in Fiscal is the fifth column, PIS_COFINS.
    int colunaTaxa;             // column shown with two decimals (-1 none)
    bool escNaPesquisa;         // Esc in CbxPesquisa gives up
    bool cliqueVoltaAoFiltro;   // a click on the list focuses the filter box
};

namespace {

using Definicao = TConsultaClassificacao::Definicao;

// Columns: shown first, then those only read on a pick (nrPis, nrCofins, dsPis).
const Definicao Fiscal{
    QStringLiteral("Class_Fiscal"),
    QStringLiteral("Selecione o código da classificação fiscal e press. enter"),
    QStringLiteral("SELECT CAST(CL.cdCodigo AS VARCHAR(20)) AS Codigo, CL.cdClassificacao AS Class, "
                   "CL.dsClassificacao AS Descricao, C.CEST, CL.vlTaxa AS PIS_COFINS, CL.nrPis, CL.nrCofins, CL.dsPis "
                   "FROM ClFiscal CL LEFT JOIN TB_CEST C ON CL.IdCEST = C.IdCEST "),
    {QStringLiteral("Código"), QStringLiteral("NCM"), QStringLiteral("Descrição do NCM")},
    {QStringLiteral("CAST(CL.cdCodigo AS VARCHAR(20))"), QStringLiteral("CL.cdClassificacao"),
     QStringLiteral("CL.dsClassificacao")},
    {QStringLiteral("CL.cdCodigo"), QStringLiteral("CL.cdClassificacao, CL.cdCodigo"),
     QStringLiteral("zv_ordem(CL.dsClassificacao), CL.cdCodigo")},
    QStringLiteral("Digite o código da classificação fiscal"),
    {QStringLiteral("Digite o código do NCM"), QStringLiteral("Digite o NCM"), QStringLiteral("Digite a descrição do NCM")},
    {QStringLiteral("Código"), QStringLiteral("NCM"), QStringLiteral("Descricao"), QStringLiteral("CEST"),
     QStringLiteral("PIS/COFINS")},
    5, 4, true, true};

// The code is cast to text for the filter, but the list is ordered by cdAtividade itself, since
// cast text would put 10 before 9. The other two orders end with the key, so rows with equal text
// keep a fixed order.
const Definicao Servico{
    QStringLiteral("Class_Servico"),
    QStringLiteral("Selecione o código da classificação do Serviço e press. enter"),
    QStringLiteral("SELECT CAST(cdAtividade AS VARCHAR(20)) AS Codigo, cdClassificacao AS Class, "
                   "dsClassificacao AS Descricao FROM ClServico "),
    {QStringLiteral("Código"), QStringLiteral("Classificação"), QStringLiteral("Descrição")},
    {QStringLiteral("CAST(cdAtividade AS VARCHAR(20))"), QStringLiteral("cdClassificacao"), QStringLiteral("dsClassificacao")},
    {QStringLiteral("cdAtividade"), QStringLiteral("cdClassificacao, cdAtividade"), QStringLiteral("zv_ordem(dsClassificacao), cdAtividade")},
    QStringLiteral("Digite o código da classificação"),
    {QStringLiteral("Digite o código da classificação"), QStringLiteral("Digite a classificação"),
     QStringLiteral("Digite a descrição da classificação")},
    {QStringLiteral("Código"), QStringLiteral("Classificação"), QStringLiteral("Descricao")},
    3, -1, true, true};

// Both flags at the end are false, so Esc in CbxPesquisa goes on to the base event filter instead
// of closing the dialog from here.
const Definicao Cest{
    QStringLiteral("frmListaCEST"),
    QStringLiteral("CEST"),
    QStringLiteral("SELECT CAST(IdCEST AS VARCHAR(20)) AS IdCEST, CEST, Descricao FROM TB_CEST "),
    {QStringLiteral("Código"), QStringLiteral("CEST"), QStringLiteral("Descrição")},
    {QStringLiteral("CAST(IdCEST AS VARCHAR(20))"), QStringLiteral("CEST"), QStringLiteral("Descricao")},
    {QStringLiteral("IdCEST"), QStringLiteral("CEST, IdCEST"), QStringLiteral("zv_ordem(Descricao), IdCEST")},
    QStringLiteral("Digite o código CEST"),
    {QStringLiteral("Digite o código do CEST fiscal"), QStringLiteral("Digite o CEST"),
     QStringLiteral("Digite a descrição do CEST")},
    {QStringLiteral("Código"), QStringLiteral("CEST"), QStringLiteral("Descrição")},
    3, -1, false, false};

// Called while the base class is still to be constructed, so it may use the Definicao but no
// member of the dialog. conta is off, and aposPesquisa writes the count in LblListados.
TFormBusca::Opcoes opcoes(const Definicao& d)
{
    TFormBusca::Opcoes o;
    o.titulo = d.titulo;
    o.modos = d.itens;
    o.modoInicial = 1;
    o.conta = false;
    o.tamanhoTexto = 35;
    o.cliqueVoltaAoFiltro = d.cliqueVoltaAoFiltro;
    return o;
}

// A number shown with two decimals ("#0.00").
class DuasCasas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant& v, const QLocale&) const override
    {
        // A null rate shows as blank, not as 0,00. A value of 2.1 shows as 2,10 whatever the
        // system locale is.
        return v.isNull() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
    }
};

// The lambda writes to a local variable by reference, which holds only because executa returns
// after the dialog has finished. The choice is copied while the signal is being handled, so d is
// not read after executa.
template <class Dialogo>
std::optional<ClassificacaoEscolhida> mostra(QWidget* dono)
{
    auto* d = new Dialogo(dono ? dono : TFormBusca::janelaDona());
    std::optional<ClassificacaoEscolhida> escolhido;
    QObject::connect(d, &QDialog::finished, d, [&escolhido, d] { escolhido = d->escolhido(); });
    d->executa();
    return escolhido;
}

} // namespace

TConsultaClassificacao::TConsultaClassificacao(QWidget* pai, const Definicao& d)
    : TFormBusca(pai, opcoes(d))
    , m_def(d)
{
    setObjectName(d.nome);
    // CbxPesquisa and LblMdConsulta are second names for controls the base already built, not new
    // widgets.
    CbxPesquisa = CmbConsulta;
    CbxPesquisa->setObjectName(QStringLiteral("CbxPesquisa"));
    // Without this filter, eventFilter would not see the Esc typed in the search field.
    CbxPesquisa->installEventFilter(this);
    LblFiltrar->setText(QStringLiteral("Pesquisar por:"));
    LblMdConsulta = LblTexto;
    LblMdConsulta->setObjectName(QStringLiteral("LblMdConsulta"));
    LblMdConsulta->setText(d.rotuloInicial);
    EdtConsulta->setToolTip(
        QStringLiteral("Digite aqui o texto para filtro ( e pressione enter para selecionar ou esc para sair )"));
    AdoQryConsulta->setObjectName(QStringLiteral("ADOQryConsulta"));
    // A view does not own a delegate set on it; with the grid as its parent the delegate is freed
    // together with the grid.
    if (d.colunaTaxa >= 0)
        DBGrid1->setItemDelegateForColumn(d.colunaTaxa, new DuasCasas(DBGrid1));
    // The columns exist only once a statement has run, so they are hidden and the rows counted at
    // each model reset rather than here.
    connect(AdoQryConsulta, &QSqlQueryModel::modelReset, this, [this] { aposPesquisa(); });
    resize(700, 420);
}

void TConsultaClassificacao::MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int)
{
    // No entry chosen (-1) counts as mode 1, the one selected at opening.
    const int i = modo < 0 ? 1 : modo;
    const auto filtro = zv::db::filtroTexto(m_def.campos.value(i), QStringLiteral("CONSULTA"), texto, zv::db::Busca::PadraoComecaCom);
    // Both parts go into one arg call, so a "%2" inside the filter's SQL would not be replaced in
    // its turn. vincula follows prepara because its value belongs to the prepared statement.
    consulta.prepara(m_def.base + QStringLiteral("WHERE %1 ORDER BY %2").arg(filtro.sql, m_def.ordens.value(i)));
    filtro.vincula(consulta);
}

QStringList TConsultaClassificacao::titulos() const { return m_def.titulos; }

void TConsultaClassificacao::aposPesquisa()
{
    for (int c = 0; c < AdoQryConsulta->columnCount(); ++c)
        DBGrid1->setColumnHidden(c, c >= m_def.colunasVisiveis);
    LblListados->setText(QStringLiteral("Listados--> ") + QString::number(AdoQryConsulta->rowCount()));
}

void TConsultaClassificacao::ModoAlterado()
{
    LblMdConsulta->setText(m_def.rotulos.value(modo()));
    TFormBusca::ModoAlterado();
}

// Ignores the code it is given and reads the grid's current row from the model, where hidden
// columns can be read too.
void TConsultaClassificacao::Escolhe(int)
{
    const int linha = DBGrid1->currentIndex().row();
    const auto campo = [&](int c) { return AdoQryConsulta->index(linha, c).data(); };
    ClassificacaoEscolhida e;
    e.codigo = campo(0).toString();
    e.classificacao = campo(1).toString();
    // Only Fiscal selects columns 5 to 7. The test compares addresses, which works because m_def
    // refers to the constant itself and is not a copy. In the other look-ups the rates stay 0 and
    // dsPis stays empty.
    if (&m_def == &Fiscal) {
        e.nrPis = campo(5).toDouble();
        e.nrCofins = campo(6).toDouble();
        e.dsPis = campo(7).toString();
    }
    m_escolhido = e;
}

bool TConsultaClassificacao::eventFilter(QObject* alvo, QEvent* e)
{
    // Returning true ends the event here, so the combo box does not act on the same Esc as well.
    if (alvo == CbxPesquisa && m_def.escNaPesquisa && e->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        zv::porTecla([this] { close(); });
        return true;
    }
    return TFormBusca::eventFilter(alvo, e);
}

TClass_Fiscal::TClass_Fiscal(QWidget* pai) : TConsultaClassificacao(pai, Fiscal) {}
TClass_Servico::TClass_Servico(QWidget* pai) : TConsultaClassificacao(pai, Servico) {}
TfrmListaCEST::TfrmListaCEST(QWidget* pai) : TConsultaClassificacao(pai, Cest) {}

std::optional<ClassificacaoEscolhida> ConsultaClassificacaoFiscal(QWidget* dono) { return mostra<TClass_Fiscal>(dono); }
std::optional<ClassificacaoEscolhida> ConsultaClassificacaoServico(QWidget* dono) { return mostra<TClass_Servico>(dono); }
std::optional<ClassificacaoEscolhida> ConsultaCEST(QWidget* dono) { return mostra<TfrmListaCEST>(dono); }

} // namespace zv::cadprodutos

#include "moc_ClassificacaoFiscal.cpp"
