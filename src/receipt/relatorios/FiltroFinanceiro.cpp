/*
 * Binds the pieces of a described filter screen to member pointers, keeps the supplier controls in
 * step with RDGSelecao and stands between the print button and the derived report. Button presses
 * go to TImpressaoGuardada, which is given recusa() as the check and the derived imprime() as the
 * work. The filter getters read the controls when called, so a report sees the state at print
 * time. A derived screen's description must contain each piece name looked up in the constructor.
 */
#include "receipt/relatorios/FiltroFinanceiro.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/store/ListasFiltro.h"
#include "platform/db/Relogio.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString Amarelo = QStringLiteral("QComboBox { background: #ffffe1; }");
}

QList<QList<PecaFiltro>> TFrmFiltroFinanceiro::linhasSelecao(bool fornecedorEditavel)
{
    using namespace PecasFiltro;
    return {{opcoes("RDGSelecao", QStringLiteral("Selecionar"), {QStringLiteral("Todos"), QStringLiteral("Por Fornecedor")}, 0)},
            {rotulo("Label3", QStringLiteral("Destinatário / Remetente")), lista("CBCliente", fornecedorEditavel),
             rotulo("Label4", QStringLiteral("Código")), codigo("CBCodigoCli")}};
}

QList<PecaFiltro> TFrmFiltroFinanceiro::linhaPeriodo(const QString& rotulo)
{
    return {PecasFiltro::rotulo("Label1", rotulo), PecasFiltro::data("DTinicial"), PecasFiltro::rotulo("Label2", QStringLiteral("a")),
            PecasFiltro::data("DTfinal")};
}

TFrmFiltroFinanceiro::TFrmFiltroFinanceiro(const DescricaoTelaFiltros& descricao, QWidget* parent)
    : TTelaFiltros(descricao, parent)
{
    RDGSelecao = peca<TGrupoOpcoes>("RDGSelecao");
    CBCliente = peca<QComboBox>("CBCliente");
    CBCodigoCli = peca<QComboBox>("CBCodigoCli");
    DTinicial = peca<QDateEdit>("DTinicial");
    DTfinal = peca<QDateEdit>("DTfinal");
    Label1 = peca<QLabel>("Label1");
    EdtLancamento = peca<QLineEdit>("EdtLancamento");
    CheckBox3 = peca<QCheckBox>("CheckBox3");
    BitBtn1 = BotaoImprimir;
    BitBtn2 = BotaoSair;
    // The list is tied to both boxes: the supplier is chosen by name in CBCliente, and the code
    // shown in CBCodigoCli is what cdPessoa() reads back.
    m_fornecedores = new TListaCodigos(CBCliente);
    m_fornecedores->mostraCodigoEm(CBCodigoCli);
    CBCodigoCli->setStyleSheet(Amarelo);
    connect(RDGSelecao, &TGrupoOpcoes::clicado, this, [this] { RDGSelecaoClick(); });
    new TImpressaoGuardada(BitBtn1, [this] { imprime(); }, [this] { return recusa(); });
}

void TFrmFiltroFinanceiro::FormCreate()
{
    TTelaFiltros::FormCreate();
    // One clock reading serves both ends, so the period is always 30 days apart: opened on day 31
    // of a month, it starts on day 1.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DTinicial->setDate(hoje.addDays(-30));
    DTfinal->setDate(hoje);
    // Run by hand once so that the supplier box and its list match the initial option before any
    // click.
    RDGSelecaoClick();
}

void TFrmFiltroFinanceiro::RDGSelecaoClick()
{
    const bool porFornecedor = RDGSelecao->ItemIndex() == 1;
    CBCliente->setEnabled(porFornecedor);
    CBCliente->setStyleSheet(porFornecedor ? QString() : Amarelo);
    m_fornecedores->preenche(porFornecedor ? ListasFiltro::fornecedores(db()) : ListasFiltro::Itens());
}

void TFrmFiltroFinanceiro::BitBtn1Click() { TImpressaoGuardada::de(BitBtn1)->executa(); }

RecusaImpressao TFrmFiltroFinanceiro::recusa() const
{
    // A name typed that is no listed supplier chooses nobody: refused like an empty box, never
    // printed as reports of no one.
    if (RDGSelecao->ItemIndex() == 1 && !m_fornecedores->codigo())
        return {QStringLiteral("Selecione a pessoa!"), CBCliente};
    return {};
}

bool TFrmFiltroFinanceiro::porFornecedor() const { return RDGSelecao->ItemIndex() == 1 && !CBCliente->currentText().isEmpty(); }

// Empty or non-numeric text gives 0, so the value means something only together with
// porFornecedor().
int TFrmFiltroFinanceiro::cdPessoa() const { return CBCodigoCli->currentText().toInt(); }

QString TFrmFiltroFinanceiro::lancamento() const { return EdtLancamento->text(); }

// Reads the caption from the screen, so a derived screen that changes Label1 changes its report
// titles too.
QString TFrmFiltroFinanceiro::textoPeriodo() const
{
    return Label1->text() + QStringLiteral("  ") + DTinicial->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
           + DTfinal->date().toString(QStringLiteral("dd/MM/yyyy"));
}

#include "moc_FiltroFinanceiro.cpp"
