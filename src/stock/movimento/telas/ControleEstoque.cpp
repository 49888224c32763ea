/*
 * Screen that prints the stock card of one product, counted from a base month. The product can be
 * given by code, by search or from the list, but printing reads it only from the cbxProduto text,
 * so the code field's handlers copy their result there. FormCreate has to run after the
 * constructor, as it sets the month and loads the list. btnImprimirClick then fetches the card,
 * turns it into rows, lays out a landscape report by hand and opens the preview.
 */
#include "stock/movimento/telas/ControleEstoque.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "stock/movimento/CartaoEstoque.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::estoque;
using namespace zv::rel;

TfrmControleEstoque::TfrmControleEstoque(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmControleEstoque"));
    setWindowTitle(QStringLiteral("Relatório"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório de Controle de Estoque"), this, true));
    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    filtros->setObjectName(QStringLiteral("gbFiltros"));
    auto* f = new QFormLayout(filtros);
    edtCodigo = new QLineEdit(filtros);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    limitaCodigoAColuna(edtCodigo, QStringLiteral("Produto"), QStringLiteral("cdProduto"));
    edtCodigo->setMaximumWidth(90);
    AplicaFiltro(edtCodigo, Filtro::SoDigito);
    // Lets eventFilter see the "*" key and the loss of focus of this field.
    edtCodigo->installEventFilter(this);
    cbxProduto = new QComboBox(filtros);
    cbxProduto->setObjectName(QStringLiteral("cbxProduto"));
    cbxProduto->setEditable(true);
    // Text typed or set in the box is not added as a new entry, so the list holds only loaded
    // products.
    cbxProduto->setInsertPolicy(QComboBox::NoInsert);
    cbxProduto->setMinimumWidth(380);
    // The pointer is not kept; the other methods get this object back with
    // TListaCodigos::de(cbxProduto).
    new TListaCodigos(cbxProduto, TListaCodigos::Forma::NomeCodigo);
    ckbAtivos = new QCheckBox(QStringLiteral("Apenas produtos ativos"), filtros);
    ckbAtivos->setObjectName(QStringLiteral("ckbAtivos"));
    ckbAtivos->setChecked(true);
    dtpPeriodo = new QDateEdit(filtros);
    dtpPeriodo->setObjectName(QStringLiteral("dtpPeriodo"));
    // Only month and year are shown, but the widget still holds a day, which btnImprimirClick
    // replaces with 1.
    dtpPeriodo->setDisplayFormat(QStringLiteral("MM/yyyy"));
    dtpPeriodo->setToolTip(QStringLiteral("Mês base para cálculo da média de vendas"));
    f->addRow(QStringLiteral("Código"), edtCodigo);
    f->addRow(QStringLiteral("Descrição"), cbxProduto);
    f->addRow(QString(), ckbAtivos);
    f->addRow(QStringLiteral("Período"), dtpPeriodo);
    raiz->addWidget(filtros);
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({btnImprimir, btnSair}));
    // activated comes only from a choice by the user, so the setEditText calls elsewhere do not
    // write back to the code field.
    connect(cbxProduto, &QComboBox::activated, this, [this] {
        const int c = TListaCodigos::de(cbxProduto)->codigoOu(-1);
        if (c > 0)
            edtCodigo->setText(QString::number(c));
    });
    // clicked, unlike toggled, is not emitted by setChecked, so only the user's click reloads the
    // list.
    connect(ckbAtivos, &QCheckBox::clicked, this, zv::guardado(this, [this] { preencheProdutos(); }));
    new TImpressaoGuardada(btnImprimir, [this] { btnImprimirClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Closing the screen destroys it, so a pointer to it must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmControleEstoque::FormCreate()
{
    // The base month starts as the current one by the workstation's clock.
    dtpPeriodo->setDate(zv::db::Relogio::agoraEstacao().date());
    preencheProdutos();
    edtCodigo->setFocus();
}

bool TfrmControleEstoque::eventFilter(QObject* o, QEvent* e)
{
    // Returning true swallows the "*", so it opens the search and is not typed into the code.
    if (o == edtCodigo && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("*")) {
        zv::protege(this, [this] { edtCodigoBusca(); });
        return true;
    }
    // The event still goes on to the base class afterwards, because the field needs its own focus
    // handling too.
    if (o == edtCodigo && e->type() == QEvent::FocusOut)
        zv::protege(this, [this] { edtCodigoExit(); });
    return TTelaMdi::eventFilter(o, e);
}

void TfrmControleEstoque::preencheProdutos()
{
    // Refilling the list can change the text of the box, so it is saved and put back; the chosen
    // product survives a click on the "active only" option.
    const QString texto = cbxProduto->currentText();
    TListaCodigos::de(cbxProduto)->preencheRegistros(TNEGLojaConsultas::getProdutos(-1, -1, -1, ckbAtivos->isChecked(), false));
    cbxProduto->setEditText(texto);
}

void TfrmControleEstoque::edtCodigoBusca()
{
    const auto p = TBuscaObjeto::BuscaProduto(EstadoLogin().cdUsuario);
    // Without a chosen product both fields stay as they were.
    if (!p)
        return;
    edtCodigo->setText(QString::number(p->cdProduto()));
    cbxProduto->setEditText(p->descricao() + QStringLiteral(" | ") + QString::number(p->cdProduto()));
    // If the code field has the focus, this makes it lose it and runs edtCodigoExit, which looks
    // up the code in the field. The new code must therefore be written before this line, or the
    // earlier product would come back.
    cbxProduto->setFocus();
}

void TfrmControleEstoque::edtCodigoExit()
{
    const QString t = edtCodigo->text().trimmed();
    // An empty code leaves the description alone, so a product chosen by name is not lost when the
    // focus merely passes through the code field.
    if (t.isEmpty())
        return;
    const auto p = TNEGProduto::buscarProduto(t.toInt());
    // An unknown code clears the description, so the previous product does not stay beside a code
    // that is not its own.
    cbxProduto->setEditText(p ? p->descricao() + QStringLiteral("|") + QString::number(p->cdProduto()) : QString());
}

void TfrmControleEstoque::btnImprimirClick()
{
    // Read from the description box, not from edtCodigo; a text without a usable code gives -1 and
    // is refused below.
    const int codigo = TListaCodigos::de(cbxProduto)->codigoOu(-1);
    if (codigo <= 0) {
        zv::mensagens().avisa(QStringLiteral("Selecione um produto válido antes de imprimir o relatório"));
        edtCodigo->setFocus();
        return;
    }
    const QDate mes = dtpPeriodo->date();
    // Any day held by the date field becomes the first of its month: 17/05 asks for the card from
    // 01/05.
    const CartaoEstoque cartao = cartaoEstoque(db(), codigo, QDate(mes.year(), mes.month(), 1));
    // Only a product that does not exist stops the print; the number of rows is not checked.
    if (!cartao.produtoExiste) {
        zv::mensagens().informa(QStringLiteral("Não existe dados a serem exibidos nesse período."));
        return;
    }
    ResumoCartao resumo;
    const QList<LinhaCartao> linhas = linhasCartao(cartao, &resumo);
    // Gives an empty value instead of 0 for the side a movement does not have, so a sale carries
    // no purchase figures.
    auto vazio = [](bool mostra, double v) { return mostra ? QVariant(v) : QVariant(); };
    // The rows added below match these fifteen names by position, and the detail columns look them
    // up by name. A new column must go into the same place in both lists.
    Dados dados({QStringLiteral("Data"), QStringLiteral("Nota"), QStringLiteral("QtdIni"), QStringLiteral("VlIni"), QStringLiteral("CfopC"),
                 QStringLiteral("QtdC"), QStringLiteral("UnitC"), QStringLiteral("VlC"), QStringLiteral("CfopS"), QStringLiteral("QtdS"),
                 QStringLiteral("UnitS"), QStringLiteral("VlS"), QStringLiteral("Qtd"), QStringLiteral("Unit"), QStringLiteral("Vl")});
    for (const LinhaCartao& l : linhas) {
        const bool compra = l.mov.qtdCompras > 0;
        const bool saida = l.mov.qtdSaidas > 0;
        dados.acrescenta({l.mov.data, l.mov.dsLancamento, l.qtdSaldoInicial, l.vlSaldoInicial, l.cfopCompra ? l.mov.dsCFOP : QString(),
                          vazio(compra, l.mov.qtdCompras), vazio(compra, l.mov.vlUnitCompras), vazio(compra, l.mov.vlCompras()),
                          l.cfopSaida ? l.mov.dsCFOP : QString(), vazio(saida, l.mov.qtdSaidas), l.vlUnitSaida, l.vlSaida, l.qtdSaldo,
                          l.vlUnitSaldo, l.vlSaldo});
    }
    TformMDRel3 rel;
    Relatorio& r = rel.QuickRep1;
    // The portrait width must be read before definePapel turns the page, since it tells which
    // header elements sit in the right half and how far to move them. If the width grew from 190
    // to 250, an element at 170 would go to 230 and one at 20 would stay.
    const double retrato = r.larguraUtil();
    r.definePapel(Papel::Carta, true);
    const double w = r.larguraUtil();
    // The base form's header is laid out for portrait: the title spans the new width and the page
    // number and printing date move to the new right edge.
    for (Elemento& e : rel.QRBand1->elementos)
        if (e.ret.x() > retrato / 2)
            e.ret.translate(w - retrato, 0);
    rel.QRLabel8->ret.setWidth(w);
    r.defineDados(dados);
    rel.QRLabel8->texto = QStringLiteral("Relatório de Controle de Estoque");
    rel.QRLabel8->visivel = true;
    Banda& cab = r.banda(TipoBanda::CabecalhoColunas, 22);
    cab.texto(0, 0, 22, 5, QStringLiteral("Data Base:")).negrito();
    cab.texto(22, 0, 30, 5, mes.toString(QStringLiteral("MM/yyyy"))).chamado(QStringLiteral("QRLblDataBase"));
    cab.texto(60, 0, 16, 5, QStringLiteral("Filtros:")).negrito();
    cab.texto(76, 0, w - 76, 5, cbxProduto->currentText()).chamado(QStringLiteral("QRLblFiltros"));
    // Room for quantities and amounts in the millions in every column ("13.711.109,74" at 7
    // points), the codes centred between the amounts around them.
    const struct { const char* grupo; double x; } grupos[] = {{"Saldo Inicial", 32}, {"Compras", 70}, {"Saídas", 134}, {"Saldo", 198}};
    // Each group title starts at the x of its first column in `cols` (32, 70, 134 and 198), so
    // moving a column there means moving its title here.
    for (const auto& g : grupos)
        cab.texto(g.x, 7, 60, 5, QString::fromUtf8(g.grupo)).negrito();
    const QString qtd = zv::casas::mascaraQtd();
    // Each column starts one unit after the previous one ends: 32 plus 17 is 49, so the next is at
    // 50. The last takes whatever width is left after 232. Columns without a mask hold text.
    const struct { const char* titulo; const char* campo; double x, w; QString mascara; } cols[] = {
        {"Data", "Data", 0, 16, "dd/MM/yyyy"}, {"Nota", "Nota", 17, 14, {}},     {"Qtd", "QtdIni", 32, 17, qtd},
        {"Valor", "VlIni", 50, 19, "#,##0.00"},  {"CFOP", "CfopC", 70, 9, {}},    {"Qtd", "QtdC", 80, 17, qtd},
        {"Unit.", "UnitC", 98, 15, "#,##0.00"},  {"Valor", "VlC", 114, 19, "#,##0.00"}, {"CFOP", "CfopS", 134, 9, {}},
        {"Qtd", "QtdS", 144, 17, qtd},    {"Unit.", "UnitS", 162, 15, "#,##0.00"}, {"Valor", "VlS", 178, 19, "#,##0.00"},
        {"Qtd", "Qtd", 198, 17, qtd},     {"Unit.", "Unit", 216, 15, "#,##0.00"}, {"Valor", "Vl", 232, w - 232, "#,##0.00"},
    };
    Banda& det = r.banda(TipoBanda::Detalhe, 5);
    // One pass creates both the title and the detail field of a column, so the two share position,
    // width and alignment.
    for (const auto& k : cols) {
        Elemento& t = cab.texto(k.x, 13, k.w, 5, QString::fromUtf8(k.titulo)).negrito().tamanhoFonte(7);
        Elemento& v = det.campo(k.x, 0, k.w, 5, QString::fromLatin1(k.campo)).tamanhoFonte(7);
        if (!k.mascara.isEmpty())
            v.comMascara(k.mascara);
        // A mask beginning with "d" is the date's, which stays left-aligned; the other masks are
        // numeric and align right, title included.
        if (!k.mascara.isEmpty() && !k.mascara.startsWith(QLatin1Char('d'))) {
            t.aDireita();
            v.aDireita();
        } else if (QByteArray(k.campo).startsWith("Cfop")) {
            // Centred, so the code keeps a space from the amount that ends right before it.
            t.centralizado();
            v.centralizado();
        }
    }
    cab.linha(0, 19, w, 19);
    Banda& s = r.banda(TipoBanda::Resumo, 24);
    const QString n2 = QStringLiteral("#,##0.00");
    // Prints one summary line: label, quantity and, when `valor` is valid, an amount. The figures
    // are set as numbers in elements created with empty text, so that the masks format them.
    auto linha = [&](double y, const QString& rotulo, double quantidade, const QVariant& valor) {
        s.texto(0, y, 40, 5, rotulo).negrito();
        Elemento& q = s.texto(40, y, 30, 5, QString());
        q.valor = quantidade;
        q.comMascara(zv::casas::mascaraQtd()).aDireita();
        if (valor.isValid()) {
            Elemento& v = s.texto(75, y, 30, 5, QString());
            v.valor = valor;
            v.comMascara(n2).aDireita();
        }
    };
    // The four lines are 5 units apart and the last ends at 21, inside the band's 24. Opening and
    // balance pass an empty value and show a quantity only; the signs are part of the labels and
    // change no figure.
    linha(1, QStringLiteral("Resumo: Inicial"), resumo.inicial, {});
    linha(6, QStringLiteral("+Compras"), resumo.qtdCompras, resumo.vlCompras);
    linha(11, QStringLiteral("-Vendas"), resumo.qtdSaidas, resumo.vlSaidas);
    linha(16, QStringLiteral("=Saldo"), resumo.saldo, {});
    r.visualizaSemBloquear(this);
}

#include "moc_ControleEstoque.cpp"
