/*
 * Lets the user pick a product filter, a turnover class and the active flag, then prints the
 * matching products on a landscape A4 report. The filter choice loads two parallel combo boxes,
 * names and codes, and picking a name moves the code box to the same row. Printing reads the code
 * back from that second box, asks giro12Meses for the lines, copies them into a Dados table and
 * lays the columns over it by field name.
 */
#include "stock/analises/telas/FormGiro12meses.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "stock/analises/Giro12Meses.h"
#include "stock/analises/telas/RelPaisagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::rel;
using namespace zv::estoque;

namespace {

// Name list and code list of each filter (name first, then the codes in the same order).
const char* const ListasFiltro[] = {
    "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON F.dsFlag = 'S' AND P.cdPessoa = F.cdPessoa "
    "ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa",
    "SELECT nmGrupo AS Nomgrupo, cdGrupo AS CodGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo NULLS FIRST",
    "SELECT nmSubGrupo AS NomSubgrupo, cdSubGrupo AS CodSubgrupo FROM SubGrupo ORDER BY zv_ordem(nmSubGrupo), cdSubGrupo",
    "SELECT nmPessoa AS Cliente, cdPessoa AS Codigo FROM Pessoa WHERE Ser IN ('F') ORDER BY zv_ordem(nmPessoa), cdPessoa",
};

} // namespace

TfrmGiro12meses::TfrmGiro12meses(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmGiro12meses"));
    setWindowTitle(QStringLiteral("Relatório de giro dos produtos nos últimos 12 meses"));
    auto* raiz = new QVBoxLayout(this);
    auto* nota = new QLabel(QStringLiteral("Este relatório classifica os produtos em estoque de acordo com as vendas nos últimos 12 meses, "
                                           "de acordo com a quantidade de meses que o mesmo fez parte do faturamento. Somente produtos "
                                           "para revenda e matéria prima."),
                            this);
    nota->setObjectName(QStringLiteral("lblNota"));
    nota->setWordWrap(true);
    raiz->addWidget(nota);
    rgFiltro = new TGrupoOpcoes(QStringLiteral("rgFiltro"), QStringLiteral("Filtrar os produtos por:"),
                                {QStringLiteral("Fabricante"), QStringLiteral("Grupo"), QStringLiteral("Subgrupo"), QStringLiteral("Fornecedor"),
                                 QStringLiteral("Todos")},
                                this);
    rgFiltro->setItemIndex(4);
    raiz->addWidget(rgFiltro);
    auto* g = new QGridLayout;
    lblNome = new QLabel(QStringLiteral("Fabricante"), this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    cbxNome = new QComboBox(this);
    cbxNome->setObjectName(QStringLiteral("cbxNome"));
    cbxNome->setMinimumWidth(300);
    cbxNome->setEnabled(false);
    cbxCodigo = new QComboBox(this);
    cbxCodigo->setObjectName(QStringLiteral("cbxCodigo"));
    cbxCodigo->setEnabled(false);
    g->addWidget(lblNome, 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 1);
    g->addWidget(cbxNome, 1, 0);
    g->addWidget(cbxCodigo, 1, 1);
    raiz->addLayout(g);
    rgGiro = new TGrupoOpcoes(QStringLiteral("rgGiro"), QStringLiteral("Giro do produto:"),
                              {QStringLiteral("Alto    (presente em vendas de 10 a 12 meses)"),
                               QStringLiteral("Bom   (presente em vendas de 7 a 9 meses)"),
                               QStringLiteral("Médio (presente em vendas de 4 a 6 meses)"),
                               QStringLiteral("Baixo  (presente em vendas de 1 a 3 meses)"),
                               QStringLiteral("Obsoleto (não houve venda nos últimos 12 meses)"), QStringLiteral("Todos")},
                              this, Qt::Vertical);
    rgGiro->setItemIndex(5);
    raiz->addWidget(rgGiro);
    ckbAtivos = new QCheckBox(QStringLiteral("Considerar somente produtos ativos"), this);
    ckbAtivos->setObjectName(QStringLiteral("ckbAtivos"));
    ckbAtivos->setChecked(true);
    raiz->addWidget(ckbAtivos);
    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnImprimir, BtnSair}));
    connect(rgFiltro, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { rgFiltroClick(); }));
    // activated fires only when the user picks an entry, not on changes made by code, so clearing
    // and refilling the name box does not pass through here. Copying the index is right only while
    // both boxes hold the same rows in the same order.
    connect(cbxNome, &QComboBox::activated, this, [this](int i) { cbxCodigo->setCurrentIndex(i); });
    new TImpressaoGuardada(BtnImprimir, [this] { BtnImprimirClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TfrmGiro12meses::rgFiltroClick()
{
    const int i = rgFiltro->ItemIndex();
    cbxNome->clear();
    cbxCodigo->clear();
    lblNome->setText(rgFiltro->itemAtual());
    cbxNome->setEnabled(i != 4);
    if (i < 0 || i >= 4)
        return;
    zv::db::Consulta nomes(db(), QString::fromLatin1(ListasFiltro[i]));
    PreencheListaCampos(nomes, cbxNome, 2);
    // The same statement runs a second time for the codes. Its order ends with the code, so people
    // or groups sharing a name come out in the same sequence both times and row n of one box
    // matches row n of the other.
    zv::db::Consulta codigos(db(), QString::fromLatin1(ListasFiltro[i]));
    codigos.executa();
    while (codigos.proxima())
        cbxCodigo->addItem(codigos.valor(1).toString());
    // Adding the first item to an empty combo box selects it. Without these two resets the code
    // box would show, and printing would use, the first code before the user had picked a name.
    cbxNome->setCurrentIndex(-1);
    cbxCodigo->setCurrentIndex(-1);
}

void TfrmGiro12meses::BtnImprimirClick()
{
    FiltroGiro12Meses f;
    // The option's position is cast straight to the enum, as it is for the turnover below, so the
    // order of the captions must follow the order of the enum values.
    f.filtro = FiltroGiro12Meses::Filtro(rgFiltro->ItemIndex());
    bool ok = false;
    const int codigo = cbxCodigo->currentText().toInt(&ok);
    f.codigo = ok ? codigo : -1;
    f.giro = FiltroGiro12Meses::Giro(rgGiro->ItemIndex());
    f.somenteAtivos = ckbAtivos->isChecked();
    const QList<LinhaGiro12Meses> linhas = giro12Meses(db(), f, zv::db::Relogio::agoraEstacao().date());
    // Leaves before any report object is created, so an empty result shows the message and no
    // preview.
    if (linhas.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("A consulta não retornou nenhum resultado."));
        return;
    }
    Dados dados({QStringLiteral("codigo"), QStringLiteral("referencia"), QStringLiteral("descricao"), QStringLiteral("giro"),
                 QStringLiteral("estoque"), QStringLiteral("media"), QStringLiteral("precoCompra"), QStringLiteral("sugestao"),
                 QStringLiteral("valorTotal")});
    // The values are matched to the field names above by position, so a new field must be put at
    // the same place in both lists. The two currency amounts are turned into double for the
    // report.
    for (const LinhaGiro12Meses& l : linhas)
        dados.acrescenta({l.codigo, l.referencia, l.descricao, l.giro, l.estoque, l.media, l.precoCompra, l.sugestao.paraDouble(),
                          l.valorTotal.paraDouble()});
    const QString qtd = zv::casas::mascaraQtd(false);
    const QString preco = zv::casas::mascaraPreco(); // "#,##0.00"
    TformMDRel3 rel(this);
    deitaRelatorio(rel, Papel::A4);
    rel.QRLabel8->texto = QStringLiteral("Sugestão de compra e giro dos produtos nos últimos 12 meses");
    rel.QRLabel8->visivel = true;
    rel.QuickRep1.defineDados(dados);
    // Read after deitaRelatorio has set the page, because the last column is placed back from this
    // width. vl.unit ends at 224 + 22 = 246 mm and vl.total starts at l - 26, so the usable width
    // must be at least 272 mm to keep them apart.
    const double l = rel.QuickRep1.larguraUtil();
    Banda& cab = rel.QuickRep1.banda(TipoBanda::CabecalhoColunas, 6);
    Banda& det = rel.QuickRep1.banda(TipoBanda::Detalhe, 5);
    struct C {
        const char* titulo;
        const char* campo;
        double x, largura;
        QString mascara;
    };
    // A 20-letter reference fits; a long name wraps, the line growing to hold it; quantities of tens
    // of millions with their decimals and a total in the billions fit.
    const C cs[] = {{"Código", "codigo", 0, 16, {}},           {"Referência", "referencia", 17, 46, {}},
                    {"Descrição", "descricao", 64, 86, {}},     {"Estoque", "estoque", 151, 22, qtd},
                    {"m.vd.mensal", "media", 174, 24, qtd},     {"sug.p/30d", "sugestao", 199, 24, qtd},
                    {"vl.unit", "precoCompra", 224, 22, preco}, {"vl.total", "valorTotal", l - 26, 26, preco}};
    for (const C& c : cs) {
        Elemento& t = cab.texto(c.x, 0, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        Elemento& v = det.campo(c.x, 0, c.largura, 5, QString::fromLatin1(c.campo));
        if (qstrcmp(c.campo, "descricao") == 0)
            v.comQuebra();
        // A mask marks a numeric column: its heading and its value are both right-aligned so that
        // they line up. Columns with an empty mask keep the default alignment.
        if (!c.mascara.isEmpty()) {
            t.aDireita();
            v.comMascara(c.mascara).aDireita();
        }
    }
    rel.Preview();
}

#include "moc_FormGiro12meses.cpp"
