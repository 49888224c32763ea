/*
 * Asks for a card, a salesman, an order and a period, and prints three reports in a row about the
 * card sales found. BitBtn1Click takes the filter once and calls imprimeRelatorio for each report
 * with its query and its list of columns. That function builds the whole layout from the list, so
 * a report is changed by editing its columns and not by drawing a form. The two lists work through
 * a TListaCodigos attached to each, which FormCreate fills and filtro() asks for the code.
 */
#include "reports/sales/resumos/VendaCartao.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/ListasFiltro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "reports/sales/EscolhaAoSair.h"
#include "reports/sales/resumos/MaisVendidos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::relvendas;
using namespace zv::rel;

namespace {

// One report of the run on the report base form: its columns, and its totals per brand and overall.
struct ColunaCartao {
    // Read as UTF-8, as the headings have accents; the column name below is plain Latin-1.
    const char* titulo;
    const char* coluna;
    double x, w;
    // Null marks a text column, which stays on the left and wraps. A mask marks a number, aligned
    // to the right together with its heading.
    const char* mascara;
};

// Lays out and previews one report. porBandeira adds a group with heading and total for each card
// brand; colunaPercentual names the column whose percentages are added up, or is null when there
// is none. The column list must contain VALOR, because the totals take their position from it.
void imprimeRelatorio(QWidget* dono, const ConsultaPreparada& consulta, const QString& titulo, const QString& nome,
                      bool porBandeira, std::initializer_list<ColunaCartao> colunas, const char* colunaPercentual)
{
    TFrmMdRel rel(dono);
    rel.setObjectName(nome);
    rel.QRMdRel.imprimeVazio = true;
    rel.QRLblTitulo->texto = titulo;
    // The query has to return the fields named in the column list and, for a report by brand,
    // CDCARTAO and NMCARTAO as well.
    consulta.preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    const double l = rel.QRMdRel.larguraUtil();
    Banda& cab = rel.QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
    Banda& d = rel.QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    d.nome = QStringLiteral("QRBand1");
    for (const ColunaCartao& c : colunas) {
        Elemento& t = cab.texto(c.x, 0, c.w, 5, QString::fromUtf8(c.titulo)).negrito();
        Elemento& e = d.campo(c.x, 0, c.w, 4.5, QString::fromLatin1(c.coluna)).chamado(QString::fromLatin1(c.coluna));
        if (c.mascara) {
            t.aDireita();
            e.comMascara(QString::fromLatin1(c.mascara)).aDireita();
            // The name is wrapped in QByteArray to compare the characters; == between two plain
            // char pointers would compare addresses.
            if (QByteArray(c.coluna) == "VALOR")
                e.emMoeda();
        } else {
            e.comQuebra(); // a salesman's 40-character name wraps inside its column, the line growing
        }
        // The issue date may arrive as a date or as text. From text, the first ten characters are
        // read as yyyy-MM-dd, which drops a time that follows. A value that is no valid date
        // prints as blank.
        if (QByteArray(c.coluna) == "DTEMISSAO")
            e.aoImprimir = [](QString& texto, const Registro& r) {
                const QVariant v = r.valor(QStringLiteral("DTEMISSAO"));
                const QDate dia = (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                                      ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
                texto = dia.toString(QStringLiteral("dd/MM/yyyy"));
            };
    }
    cab.linha(0, 5.5, l, 5.5);
    // Finds where the value and percentage columns stand, so the totals follow them when a column
    // is moved. In the first report VALOR is at 48 with width 26: the brand total goes there, and
    // its "Total:" caption takes the 25 units before it, from 23 to 48.
    double xValor = 0, wValor = 0, xPct = 0, wPct = 0;
    for (const ColunaCartao& c : colunas) {
        if (QByteArray(c.coluna) == "VALOR") { xValor = c.x; wValor = c.w; }
        if (colunaPercentual && QByteArray(c.coluna) == colunaPercentual) { xPct = c.x; wPct = c.w; }
    }
    if (porBandeira) {
        Grupo& g = rel.QRMdRel.grupo(QStringLiteral("CDCARTAO"));
        Banda& gc = g.cabecalho(6);
        gc.texto(0, 0.5, 20, 5, QStringLiteral("BANDEIRA:")).negrito();
        gc.campo(20, 0.5, 100, 5, QStringLiteral("NMCARTAO")).negrito().chamado(QStringLiteral("QRDBBandeira"));
        Banda& gr = g.rodape(6);
        gr.texto(xValor - 25, 0.5, 25, 5, QStringLiteral("Total:")).negrito().aDireita();
        gr.total(xValor, 0.5, wValor, 5, Agregado::Soma, QStringLiteral("VALOR"))
            .emMoeda().comMascara(QStringLiteral("#,##0.00")).aDireita().negrito().chamado(QStringLiteral("QRTotalBandeira"));
        if (colunaPercentual)
            gr.total(xPct, 0.5, wPct, 5, Agregado::Soma, QString::fromLatin1(colunaPercentual))
                .comMascara(QStringLiteral("0.00 %")).aDireita().negrito().chamado(QStringLiteral("QRPercentualBandeira"));
    }
    Banda& s = rel.QRMdRel.banda(TipoBanda::Resumo, 7);
    s.linha(0, 0.5, l, 0.5);
    s.texto(xValor - 30, 1, 30, 5, porBandeira ? QStringLiteral("Total geral:") : QStringLiteral("Total:")).negrito().aDireita();
    s.total(xValor, 1, wValor, 5, Agregado::Soma, QStringLiteral("VALOR"))
        .emMoeda().comMascara(QStringLiteral("#,##0.00")).aDireita().negrito().chamado(QStringLiteral("QRTotalGeral"));
    // The overall percentage is printed only in the report without brands. Where there are brands,
    // the percentages are added up inside each brand's footer instead.
    if (colunaPercentual && !porBandeira)
        s.total(xPct, 1, wPct, 5, Agregado::Soma, QString::fromLatin1(colunaPercentual))
            .comMascara(QStringLiteral("0.00 %")).aDireita().negrito().chamado(QStringLiteral("QRPercentualTotal"));
    // The form is local to this function and is destroyed on return, before the next report is
    // built.
    rel.Preview();
}

} // namespace

TFrmVendaCartao::TFrmVendaCartao(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmVendaCartao"));
    setWindowTitle(QStringLiteral("Resumo da Movimentação de Cartão  de Crédito"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Resumo da Movimentação de Cartão  de Crédito"), this, true));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    // Makes an editable list whose typed text is never added as a new row. The TListaCodigos
    // created here is not kept in a variable; the other methods reach it again through
    // TListaCodigos::de().
    const auto combo = [&](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(280);
        (new TListaCodigos(c, TListaCodigos::Forma::NomeCodigo))->normalizaAoSair();
        return c;
    };
    CBnmProduto = combo("CBnmProduto");
    cbxVendedor = combo("cbxVendedor");
    identificaAoSair(CBnmProduto, QStringLiteral("Cartão não encontrado!"));
    identificaAoSair(cbxVendedor, QStringLiteral("Vendedor não encontrado!"));
    g->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Cartão"), CBnmProduto), 0, 0);
    g->addWidget(CBnmProduto, 0, 1);
    g->addWidget(RotuloCampo(this, "Label2", QStringLiteral("Vendedor"), cbxVendedor), 1, 0);
    g->addWidget(cbxVendedor, 1, 1);
    // The position of each option is the value filtro() passes as ordem, so reordering these texts
    // would change the meaning of the number for the queries.
    rgFiltro = new TGrupoOpcoes(QStringLiteral("rgFiltro"), QStringLiteral("Ordenar por:"),
                                {QStringLiteral("Emissão"), QStringLiteral("Quantidade de Parcelas"), QStringLiteral("Tipo de Pagamento")},
                                this);
    rgFiltro->setItemIndex(0);
    g->addWidget(rgFiltro, 2, 0, 1, 2);
    auto* caixa = new QGroupBox(QStringLiteral("Emitidas de"), this);
    caixa->setObjectName(QStringLiteral("GroupBox1"));
    auto* periodo = new QHBoxLayout(caixa);
    DTinicial = CampoDataTela(caixa, "DTinicial");
    DTfinal = CampoDataTela(caixa, "DTfinal");
    periodo->addWidget(DTinicial);
    periodo->addWidget(RotuloCampo(caixa, "Label3", QStringLiteral("a"), DTfinal));
    periodo->addWidget(DTfinal);
    periodo->addStretch();
    g->addWidget(caixa, 3, 0, 1, 2);
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BitBtn1, BitBtn2}));
    new TImpressaoGuardada(BitBtn1, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    // Stays at the end: FormCreate needs both lists with their helpers attached and the two date
    // fields already created.
    cria();
}

// Fills the lists from the database and starts with a period of one day, the workstation's current
// date in both fields.
void TFrmVendaCartao::FormCreate()
{
    TTelaMdi::FormCreate();
    TListaCodigos::de(CBnmProduto)->preenche(ListasFiltro::cartoes(db()), TListaCodigos::OfereceTodos::Escolhido);
    TListaCodigos::de(cbxVendedor)->preenche(ListasFiltro::vendedoresDoCargo(db()), TListaCodigos::OfereceTodos::Escolhido);
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DTinicial->setDate(hoje);
    DTfinal->setDate(hoje);
}

FiltroVendasCartao TFrmVendaCartao::filtro() const
{
    FiltroVendasCartao f;
    f.inicio = DTinicial->date();
    f.fim = DTfinal->date();
    // Zero is passed when the list gives no code, for the card as for the salesman below.
    f.cdCartao = TListaCodigos::de(CBnmProduto)->codigoOu(0);
    f.cdVendedor = TListaCodigos::de(cbxVendedor)->codigoOu(0);
    f.ordem = rgFiltro->ItemIndex();
    return f;
}

// Shared by the three reports. It reads the date fields directly, the same ones filtro() copies,
// so the printed period matches the filtered one.
QString TFrmVendaCartao::titulo() const
{
    return QStringLiteral("Relatórios de Formas de Pagamento do Cartão de ") + DTinicial->date().toString(QStringLiteral("dd/MM/yyyy"))
           + QStringLiteral(" a ") + DTfinal->date().toString(QStringLiteral("dd/MM/yyyy"));
}

// The three reports open one after the other from the same filter: the sales by brand, the payment
// types by brand, and the payment types overall.
void TFrmVendaCartao::BitBtn1Click()
{
    const FiltroVendasCartao f = filtro();
    // The last argument is null because this report has no percentage column. Its columns end at
    // 142 + 54 = 196, so a wider one has to take space from its neighbours.
    imprimeRelatorio(this, consultaVendasCartao(f), titulo(), QStringLiteral("FrmRelVenCart"), true,
                     {{"Emissão", "DTEMISSAO", 0, 22, nullptr}, {"Lançamento", "DSLANCAMENTO", 22, 26, nullptr},
                      {"Valor", "VALOR", 48, 26, "#,##0.00"}, {"Qtd Parcelas", "NRPARCELAS", 76, 22, "0"},
                      {"Tipo de Pagamento", "TIPOPGTO", 102, 40, nullptr}, {"Vendedor", "NMOPERADOR", 142, 54, nullptr}},
                     nullptr);
    imprimeRelatorio(this, consultaCartaoPorBandeira(f), titulo(), QStringLiteral("frmRelFormaPgtoCartao"), true,
                     {{"Tipo de Pagamento", "TIPOPGTO", 0, 50, nullptr}, {"Valor", "VALOR", 60, 30, "#,##0.00"},
                      {"Qtd Parcelas", "NRPARCELAS", 95, 25, "0"}, {"Percentual", "PERCENTUAL", 125, 30, "0.00 %"}},
                     "PERCENTUAL");
    // Without brands there is a single total, captioned from 55 to 85, just left of the value
    // column. The percentages are added up under their own column at 120.
    imprimeRelatorio(this, consultaCartaoResumo(f), titulo(), QStringLiteral("frmRelFormaPgtoCartaoResumo"), false,
                     {{"Tipo de Pagamento", "TIPOPGTO", 0, 50, nullptr}, {"Qtd Parcelas", "NRPARCELAS", 55, 25, "0"},
                      {"Valor", "VALOR", 85, 30, "#,##0.00"}, {"Percentual", "PERCENTUAL", 120, 30, "0.00 %"}},
                     "PERCENTUAL");
}

#include "moc_VendaCartao.cpp"
