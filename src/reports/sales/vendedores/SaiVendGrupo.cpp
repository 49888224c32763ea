/*
 * Filter window from which the salesmen's sales and commission reports are previewed. The layout
 * group decides which report runs and, through RgLayoutClick and RGFiltroClick, whether a salesman
 * must be chosen. The print button checks that choice and calls one of four methods, which read
 * the controls through filtro(), fetch the data, and either tell the user there is none or fill a
 * report form and preview it.
 */
#include "reports/sales/vendedores/SaiVendGrupo.h"

#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/PecasFiltro.h"
#include "reports/sales/vendedores/RelVendedores.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::relvendas;

namespace {
const QString SemDados = QStringLiteral("Não há dados para esse período!");
}

TFrm_Vend_Grupo::TFrm_Vend_Grupo(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("Frm_Vend_Grupo"));
    setWindowTitle(QStringLiteral("Relatórios de venda dos vendedores agrupados por grupo e fabricante"));
    setFixedSize(493, 419);
    auto* raiz = new QVBoxLayout(this);
    Label3 = RotuloTela(QStringLiteral("Análise de vendas / Comissões"), this, true);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setToolTip(QStringLiteral("Análise de vendas e comissões por vendedor \r"
                                      "A opção detalhado por cliente trás todas as entradas e saídas realizadas pelo vendedor selecionado.\r"
                                      "Na opção \"Agrupar por fabricante\" é filtrado as comissões do cadastro do fabricante e do vendedor."));
    raiz->addWidget(Label3);
    StaticText1 = new QLabel(
        QStringLiteral("Atenção, não utilize este relatório para fins de cálculo de comissões, pois o mesmo não leva em consideração a "
                       "data da venda e sim a data da transformação em nota fiscal, logo a comissão poderá ser paga em duplicidade "
                       "neste caso, sugerimos utilizar o relatório do menu: Relatórios>Comissões"),
        this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setWordWrap(true);
    StaticText1->setStyleSheet(QStringLiteral("background-color: #202830; color: white; padding: 3px;"));
    raiz->addWidget(StaticText1);

    // The position of each option is its meaning: RgLayoutClick and the switch in BitBtn1Click
    // work with the indexes 0 to 3, so reordering the list means changing both.
    RgLayout = new TGrupoOpcoes(QStringLiteral("RgLayout"), QStringLiteral("Lay out do relatório"),
                                {QStringLiteral("Por grupo / fabricante"), QStringLiteral("Por cliente"), QStringLiteral("Por vendedores"),
                                 QStringLiteral("Por melhores clientes")},
                                this, Qt::Horizontal, 2);
    raiz->addWidget(RgLayout);
    auto* opcoes = new QHBoxLayout;
    RGFiltro = new TGrupoOpcoes(QStringLiteral("RGFiltro"), QStringLiteral("Filtro"), {QStringLiteral("&Nenhum"), QStringLiteral("&Vendedor")},
                                this, Qt::Vertical);
    RgAgrupar = new TGrupoOpcoes(QStringLiteral("RgAgrupar"), QStringLiteral("Agrupar por"),
                                 {QStringLiteral("&Grupo"), QStringLiteral("&Fabricante")}, this, Qt::Vertical);
    // The index goes unchanged into the filter as tipoCliente: 0 for all, 1 for wholesale, 2 for
    // retail.
    RgTipoCLiente = new TGrupoOpcoes(QStringLiteral("RgTipoCLiente"), QStringLiteral("Filtrar vendas de"),
                                     {QStringLiteral("&Todos"), QStringLiteral("&Atacado"), QStringLiteral("Var&ejo")}, this, Qt::Vertical);
    RgTipoCLiente->setToolTip(QStringLiteral("Selecione este filtro para modelar o relatorio por valor de vendas"));
    opcoes->addWidget(RGFiltro);
    opcoes->addWidget(RgAgrupar);
    opcoes->addWidget(RgTipoCLiente);
    raiz->addLayout(opcoes);
    CbxExibeObs = marcaFiltro(this, "CbxExibeObs", QStringLiteral("Exibir a Observação"));
    raiz->addWidget(CbxExibeObs);

    auto* g = new QGridLayout;
    CbxVendedor = new QComboBox(this);
    CbxVendedor->setObjectName(QStringLiteral("CbxVendedor"));
    CbxVendedor->setEditable(true);
    // Enter over a typed name adds no entry of its own: the print finds the list's entry or asks for one.
    CbxVendedor->setInsertPolicy(QComboBox::NoInsert);
    Label5 = RotuloCampo(this, "Label5", QStringLiteral("Código |"), CbxVendedor);
    Label4 = RotuloCampo(this, "Label4", QStringLiteral("Funcionário | Cargo"));
    auto* titulos = new QHBoxLayout;
    titulos->addWidget(Label5);
    titulos->addWidget(Label4);
    titulos->addStretch();
    g->addLayout(titulos, 0, 0, 1, 4);
    g->addWidget(CbxVendedor, 1, 0, 1, 4);
    dtInicial = CampoDataTela(this, "dtInicial");
    dtInicial->setToolTip(QStringLiteral("Digite a data de inicio para o filtro do relatorio"));
    dtFinal = CampoDataTela(this, "dtFinal");
    dtFinal->setToolTip(QStringLiteral("Digite da data final para formar um periodo para o relatorio"));
    g->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Período"), dtInicial), 2, 0);
    g->addWidget(dtInicial, 2, 1);
    g->addWidget(RotuloCampo(this, "Label2", QStringLiteral("a"), dtFinal), 2, 2);
    g->addWidget(dtFinal, 2, 3);
    raiz->addLayout(g);
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BitBtn1, BitBtn2}));

    // "Ajuda..." (F1): help topic 98.
    ajudaRelatorio(this, 98, "Ajuda2")->setObjectName(QStringLiteral("PopupMenu2"));

    connect(RgLayout, &TGrupoOpcoes::clicado, this, [this] { RgLayoutClick(); });
    connect(RGFiltro, &TGrupoOpcoes::clicado, this, [this] { RGFiltroClick(); });
    // Text typed over the chosen salesman undoes the choice: the print asks for one of the list
    // rather than title his rows, or another code's, with the typed text.
    desfazEscolhaAoDigitar(CbxVendedor);
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    // Closing destroys the window, so no pointer to it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TFrm_Vend_Grupo::FormCreate()
{
    TTelaMdi::FormCreate();
    RgLayout->setItemIndex(0);
    // Layout 0 needs a salesman, so the filter starts on "Vendedor" and locked, the same state
    // RgLayoutClick sets for that layout.
    RGFiltro->setItemIndex(1);
    RGFiltro->setEnabled(false);
    RgAgrupar->setItemIndex(0);
    RgTipoCLiente->setItemIndex(0);
    dtInicial->setDate(QDate::currentDate());
    dtFinal->setDate(QDate::currentDate());
    // Active salesmen, cashiers and mechanics: "code | name | role".
    auto q = consultaListaVendedores().cria(db());
    q->executa();
    while (q->proxima())
        CbxVendedor->addItem(QStringLiteral("%1 | %2 | %3").arg(q->valor(0).toString(), q->valor(1).toString(), q->valor(2).toString()));
    // Adding the first item to an empty combo box selects it; this clears the selection, so that
    // the user has to pick a salesman.
    CbxVendedor->setCurrentIndex(-1);
}

void TFrm_Vend_Grupo::RGFiltroClick()
{
    if (RGFiltro->ItemIndex() == 0) {
        // The box is editable and its text goes into report titles, so both the selection and
        // anything typed are cleared before it is disabled.
        CbxVendedor->setCurrentIndex(-1);
        CbxVendedor->setEditText(QString());
        CbxVendedor->setEnabled(false);
    } else {
        CbxVendedor->setEnabled(true);
    }
}

void TFrm_Vend_Grupo::RgLayoutClick()
{
    const int l = RgLayout->ItemIndex();
    if (l != 2)
        RgTipoCLiente->setItemIndex(0);
    if (l != 0)
        RGFiltroClick();
    // "Por vendedores" is the one layout that can run for all salesmen, so only here may the user
    // change the filter.
    if (l == 2) {
        RGFiltro->setEnabled(true);
        return;
    }
    // The other layouts force "Vendedor" and lock it. Coming from layout 2 with "Nenhum", the box
    // is disabled and empty; the direct call enables it again, but it still has no selection, so
    // printing asks for a salesman.
    RGFiltro->setItemIndex(1);
    RGFiltroClick();
    RGFiltro->setEnabled(false);
}

FiltroVendedor TFrm_Vend_Grupo::filtro() const
{
    FiltroVendedor f;
    f.inicio = dtInicial->date();
    f.fim = dtFinal->date();
    // With "Nenhum" the salesman and role keep the defaults of FiltroVendedor.
    if (RGFiltro->ItemIndex() == 1) {
        // Takes the entry apart in the form FormCreate gave it: "7 | name | role" yields 7 and
        // "role", with the spaces around the bars trimmed. A change to that format must be made in
        // both places.
        f.vendedor = PegaCampo(CbxVendedor->currentText(), QStringLiteral("|"), 1).trimmed().toInt();
        f.cargo = PegaCampo(CbxVendedor->currentText(), QStringLiteral("|"), 3).trimmed();
    }
    f.tipoCliente = RgTipoCLiente->ItemIndex();
    return f;
}

QString TFrm_Vend_Grupo::periodoTexto() const
{
    return dtInicial->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
           + dtFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
}

void TFrm_Vend_Grupo::BitBtn1Click()
{
    // The index is tested and not the text, so a name merely typed counts as no choice. This must
    // precede the reports, since filtro() reads the code and role out of the box's text.
    if (RGFiltro->ItemIndex() == 1 && CbxVendedor->currentIndex() < 0) {
        zv::mensagens().informa(QStringLiteral("Selecione o vendedor!"));
        return;
    }
    switch (RgLayout->ItemIndex()) {
    case 0: GeraRelatorioGrupoFabricante(); break;
    case 1: GeraRelatorioPorCliente(); break;
    case 2: GeraRelatorioPorVendedores(); break;
    case 3: GeraRelatorioMelhoresClientes(); break;
    default: break;
    }
}

void TFrm_Vend_Grupo::GeraRelatorioGrupoFabricante()
{
    const FiltroVendedor f = filtro();
    const bool porFabricante = RgAgrupar->ItemIndex() == 1;
    const ResumoComissoes r = resumoComissoes(f, porFabricante);
    // The figures are computed before a form is built, so an empty result ends here without
    // creating one.
    if (r.linhas.isEmpty()) {
        zv::mensagens().informa(SemDados);
        return;
    }
    // Held through the base class because both forms are filled by the same defineResumo; the
    // derived one only sets the manufacturer flag in its constructor.
    std::unique_ptr<TFrmRelSai_Vendedor_Grupo> rel;
    if (porFabricante) {
        rel = std::make_unique<TFrmRelSai_Vendedor>(this);
        // Wholesale gives "Vendas por vendedor (A) de ", retail "(V)", and all customers no mark.
        const QString tipo = f.tipoCliente == 1 ? QStringLiteral(" (A)") : f.tipoCliente == 2 ? QStringLiteral(" (V)") : QString();
        rel->QRLblTitulo->texto = QStringLiteral("Vendas por vendedor%1 de ").arg(tipo) + periodoTexto();
    } else {
        rel = std::make_unique<TFrmRelSai_Vendedor_Grupo>(this);
        rel->QRLblTitulo->texto = QStringLiteral("Vendas de ") + periodoTexto();
    }
    // Both layouts get the same arguments but use one each: the manufacturer form prints the
    // salesman's text in its heading, the group form shows or hides its notes.
    rel->defineResumo(r, CbxVendedor->currentText(), CbxExibeObs->isChecked());
    rel->Preview();
}

void TFrm_Vend_Grupo::GeraRelatorioPorCliente()
{
    // The form lives on the stack with this window as parent: it is destroyed when the method
    // returns and leaves the parent's child list by itself.
    TFrmRelClienteVendedor rel(this);
    rel.QRLblTitulo->texto = QStringLiteral("Vend: %1 \"%2\" de ").arg(CbxVendedor->currentText(), letraTipoCliente(RgTipoCLiente->ItemIndex()))
                             + periodoTexto();
    rel.defineDados(consultaPorCliente(filtro()), true);
    // Here the form runs the query itself, so emptiness can be asked only after defineDados.
    if (rel.vazio()) {
        zv::mensagens().informa(SemDados);
        return;
    }
    rel.Preview();
}

void TFrm_Vend_Grupo::GeraRelatorioMelhoresClientes()
{
    TFrmRelClienteVendedor rel(this);
    rel.QRLblTitulo->texto = QStringLiteral("Vendedor: %1 \"%2\" ** Período: ")
                                 .arg(CbxVendedor->currentText(), letraTipoCliente(RgTipoCLiente->ItemIndex()))
                             + periodoTexto();
    // Same form as the per-customer report; false switches it to the single total and hides the
    // launch details.
    rel.defineDados(consultaMelhoresClientes(filtro()), false);
    if (rel.vazio()) {
        zv::mensagens().informa(SemDados);
        return;
    }
    rel.Preview();
}

void TFrm_Vend_Grupo::GeraRelatorioPorVendedores()
{
    const FiltroVendedor f = filtro();
    const ResumoVendedores r = resumoVendedores(f);
    // The filter is passed along with the summary because the emptiness test takes both into
    // account.
    if (resumoVendedorVazio(f, r)) {
        zv::mensagens().informa(SemDados);
        return;
    }
    TFrmRelRes_Vl_Venda rel(this);
    rel.QRLblTitulo->texto = QStringLiteral("Relatório de vendas por vendedor \"%1\" de ").arg(letraTipoCliente(f.tipoCliente))
                             + periodoTexto();
    rel.defineResumo(r);
    // Whether there is anything to show was settled above, and the detail hook may still leave
    // lines out, so the report is set to print even when empty.
    rel.QRMdRel.imprimeVazio = true;
    rel.Preview();
}

#include "moc_SaiVendGrupo.cpp"
