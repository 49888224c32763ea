/*
 * Lets the user choose manufacturer, supplier, group, subgroup, region and period, then queries
 * the best sellers and previews them as a report. The constructor builds the widgets and
 * FormCreate fills them, so the widgets must exist first. The subgroup list depends on the group
 * and is rebuilt when the group field is left. Printing copies the choices into a filter, runs the
 * query, and opens the preview if there are rows.
 */
#include "reports/sales/resumos/formProdutosMaisVendidos.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/ListasFiltro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/resumos/MaisVendidos.h"
#include "reports/sales/resumos/formRelProdutosMaisVendidos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace {

// The box must already have its TListaCodigos, which de(c) looks up; the combo lambda in the
// constructor attaches it.
template <typename Lista>
void preencheCombo(QComboBox* c, const Lista& itens)
{
    TListaCodigos::de(c)->preencheRegistros(itens, TListaCodigos::OfereceTodos::Escolhido);
}

// semCodigo is what the caller gets when the box holds no code: 0 for the print filter, -1 for the
// subgroup lookup.
int codigoDoComboMaisVendidos(const QComboBox* c, int semCodigo = 0) { return TListaCodigos::de(c)->codigoOu(semCodigo); }

} // namespace

TfrmProdutosMaisVendidos::TfrmProdutosMaisVendidos(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmProdutosMaisVendidos"));
    setWindowTitle(QStringLiteral("Produtos mais vendidos"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Produtos mais vendidos por período"), this, true));
    auto* caixa = new QGroupBox(QStringLiteral("Filtrar por:"), this);
    caixa->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QGridLayout(caixa);
    // Builds one labelled row of the filter grid, linha being its row number. Object names are
    // plain ASCII and read as Latin-1, while labels and tips carry accents and are read as UTF-8.
    const auto combo = [&](const char* nome, const char* dica, const char* rotulo, int linha) {
        auto* c = new QComboBox(caixa);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        // The box is editable for typing a name, and NoInsert keeps Enter from adding the typed
        // text as a new entry.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setToolTip(QString::fromUtf8(dica));
        c->setMinimumWidth(280);
        // The pointer is not kept: the rest of the screen reaches this object through
        // TListaCodigos::de(c).
        new TListaCodigos(c, TListaCodigos::Forma::NomeCodigo);
        g->addWidget(RotuloCampo(caixa, (QByteArray("Lbl") + nome).constData(), QString::fromUtf8(rotulo), c), linha, 0);
        g->addWidget(c, linha, 1);
        return c;
    };
    CbxFabricante = combo("CbxFabricante", "Fabricantes dos Produtos", "Fabricante", 0);
    cbxFornecedor = combo("cbxFornecedor", "Fornecedores dos Produtos", "Fornecedor", 1);
    cbxGrupo = combo("cbxGrupo", "Grupos dos Produtos", "Grupo", 2);
    cbxSubGrupo = combo("cbxSubGrupo", "SubGrupos dos Produtos", "SubGrupo", 3);
    cbxRota = combo("cbxRota", "Grupos dos Produtos", "Região / Rota", 4);
    raiz->addWidget(caixa);
    chxPromocao = new QCheckBox(QStringLiteral("Exibir com preços de promoções ativas"), this);
    chxPromocao->setObjectName(QStringLiteral("chxPromocao"));
    chxPromocao->setToolTip(QStringLiteral("Calcula o valor das vendas baseado nos preços de promoções ativas."));
    raiz->addWidget(chxPromocao);
    auto* periodo = new QHBoxLayout;
    DtInicial = CampoDataTela(this, "DtInicial");
    DtInicial->setToolTip(QStringLiteral("Data Inicial para filtro"));
    dtFinal = CampoDataTela(this, "dtFinal");
    dtFinal->setToolTip(QStringLiteral("Data Final para o filtro"));
    periodo->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Período"), DtInicial));
    periodo->addWidget(DtInicial);
    periodo->addWidget(RotuloCampo(this, "Label2", QStringLiteral("a"), dtFinal));
    periodo->addWidget(dtFinal);
    periodo->addStretch();
    raiz->addLayout(periodo);
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnImprimir->setToolTip(QStringLiteral("Visualizar e imprimir o relatório"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    BtnSair->setToolTip(QStringLiteral("Sair"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({btnImprimir, BtnSair}));
    // Just the group and subgroup lists are normalized on leaving; the other three keep a typed
    // text as it is until the print's refusal looks at it.
    TListaCodigos::de(cbxGrupo)->normalizaAoSair();
    TListaCodigos::de(cbxSubGrupo)->normalizaAoSair();
    // Left for "&Imprimir" (a click or Alt+I), a name of none stays for the print's refusal: turned
    // into "<<TODOS>>" on the way out, it would print every group's best sellers.
    TListaCodigos::de(cbxGrupo)->retemSaidaPara({btnImprimir});
    TListaCodigos::de(cbxSubGrupo)->retemSaidaPara({btnImprimir});
    // A different group needs different subgroups, so the dependent list is refilled each time the
    // group list reports that it was left.
    connect(TListaCodigos::de(cbxGrupo), &TListaCodigos::saiu, this, [this] { MontaComboSubGrupo(); });
    // A text typed over a list's choice that names none of its entries is refused, the box taking
    // the focus: read as no code it would print the best sellers of every one.
    const auto recusa = [this] {
        return exigeEscolhas({{CbxFabricante, "Escolha o fabricante"},
                              {cbxFornecedor, "Escolha o fornecedor"},
                              {cbxGrupo, "Escolha o grupo"},
                              {cbxSubGrupo, "Escolha o subgrupo"},
                              {cbxRota, "Escolha a região / rota"}});
    };
    // btnImprimirClick does not check the typed texts itself, so the button is tied to it together
    // with the refusal instead of through a plain clicked connection.
    new TImpressaoGuardada(btnImprimir, [this] { btnImprimirClick(); }, recusa);
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Qt deletes the window once it accepts the close, so it has to be created with new, and
    // pointers to it are invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // Kept last because FormCreate uses the lists and date fields, which have to be built by then.
    cria();
}

void TfrmProdutosMaisVendidos::FormCreate()
{
    TTelaMdi::FormCreate();
    preencheCombo(CbxFabricante, TDAOLojaConsultas::getFabricantes(true));
    preencheCombo(cbxFornecedor, TDAOLojaConsultas::getFornecedores(true, false));
    // Groups come before subgroups, because MontaComboSubGrupo reads the code chosen in the group
    // box.
    MontaComboGrupo();
    MontaComboSubGrupo();
    TListaCodigos::de(cbxRota)->preenche(ListasFiltro::regioes(db()), TListaCodigos::OfereceTodos::Escolhido);
    // Read once, so both ends of the period open on the same day even if midnight passes in
    // between.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial->setDate(hoje);
    dtFinal->setDate(hoje);
}

void TfrmProdutosMaisVendidos::MontaComboGrupo()
{
    preencheCombo(cbxGrupo, TDAOLojaConsultas::getGrupos());
}

void TfrmProdutosMaisVendidos::MontaComboSubGrupo()
{
    // Without a group code this passes -1, not the 0 that btnImprimirClick puts in the filter for
    // the same box.
    preencheCombo(cbxSubGrupo, TDAOLojaConsultas::getSubgrupos(codigoDoComboMaisVendidos(cbxGrupo, -1)));
}

// The group is normalized first, as that may change the code the subgroup list is then built from.
void TfrmProdutosMaisVendidos::cbxGrupoExit()
{
    TListaCodigos::de(cbxGrupo)->normaliza();
    MontaComboSubGrupo();
}

void TfrmProdutosMaisVendidos::cbxSubGrupoExit() { TListaCodigos::de(cbxSubGrupo)->normaliza(); }

// Takes the period and codes from the screen, runs the query and shows the preview. An empty
// result ends in a message, without creating the report.
void TfrmProdutosMaisVendidos::btnImprimirClick()
{
    zv::relvendas::FiltroMaisVendidos f;
    f.inicio = DtInicial->date();
    f.fim = dtFinal->date();
    // A box without a code gives 0, meaning no restriction by that field.
    f.cdFabricante = codigoDoComboMaisVendidos(CbxFabricante);
    f.cdFornecedor = codigoDoComboMaisVendidos(cbxFornecedor);
    f.cdGrupo = codigoDoComboMaisVendidos(cbxGrupo);
    f.cdSubGrupo = codigoDoComboMaisVendidos(cbxSubGrupo);
    f.cdRegiao = codigoDoComboMaisVendidos(cbxRota);
    f.precoPromocao = chxPromocao->isChecked();
    auto q = zv::relvendas::consultaMaisVendidos(f).abre();
    // The rows are copied out of the query first, so the same data serves both the empty check and
    // the report.
    const auto dados = zv::rel::Dados::deConsulta(*q);
    if (dados.quantidade() == 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Nenhuma informação encontrada!"),
                               QStringLiteral("Informação"));
        return;
    }
    // A local object, destroyed when the method returns: data, filter text and period have to be
    // set before Preview().
    TfrmRelProdutosMaisVendidos rel;
    rel.QuickRep1.defineDados(dados);
    // The heading shows the boxes' texts while the query went by their codes; the refusal on the
    // button keeps the two in agreement.
    rel.QrlFiltros->texto = zv::relvendas::filtrosMaisVendidos(CbxFabricante->currentText(), cbxFornecedor->currentText(),
                                                                cbxGrupo->currentText(), cbxSubGrupo->currentText(),
                                                                cbxRota->currentText());
    // Built from the filter, not read again from the date fields, so the printed period is the one
    // queried.
    rel.QrlPeriodo->texto = QStringLiteral("De ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                            + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    rel.Preview();
}

#include "moc_formProdutosMaisVendidos.cpp"
