// The telemarketing screen's layout: the list page's filters and the data page. Every field of the
// data page is a direct child of the page (the page's clearing and locking visit only those);
// nested layouts only arrange them.
#include "frame/forms/CampoFixo.h"
#include "frame/forms/PecasTela.h"
#include "people/telemarketing/Telemarketing.h"

#include "people/pessoas/CamposPessoa.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using zv::cadastros::campoData;
using zv::cadastros::caracteres;
using zv::cadastros::combo;
using zv::cadastros::edit;
using zv::cadastros::marca;
using zv::cadastros::TGradeCampos;

namespace {

// Builds a grid with one empty row and a column for each title. The parent owns it, so callers
// must not delete it.
QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos, const QString& dica)
{
    auto* g = new QTableWidget(1, titulos.size(), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setToolTip(dica);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    // The same property is set on the look-up boxes in montaDados, which are to stay usable while
    // browsing.
    g->setProperty("somenteLeitura", true);
    return g;
}

} // namespace

// Adds this screen's filters to a list page the base has already built. ligaRegrasCampos connects
// to the widgets created here and in montaDados, so it can run only after both.
void TFrmTelemaketing::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    edtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para fazer a pesquisa"));
    BtnMdAlterar->setToolTip(QStringLiteral("Reagenda este cliente"));
    CbxTipoCliente = combo(l, "CbxTipoCliente", QStringLiteral("Selecionar as ligações deste tipo de cliente"));
    CbxFuncionario = combo(l, "CbxFuncionario", QStringLiteral("Selecionar as ligações deste funcionário"));
    CbxTipoCliente->setMinimumWidth(caracteres(CbxTipoCliente, 18));
    CbxFuncionario->setMinimumWidth(caracteres(CbxFuncionario, 30));
    dtInicial = campoData(l, "dtInicial");
    dtInicial->setToolTip(QStringLiteral("Data inicial"));
    dtFinal = campoData(l, "dtFinal");
    dtFinal->setToolTip(QStringLiteral("Data final"));
    // The label is given the date field it belongs to, so dtInicial has to be created first.
    LblPeriodo = RotuloCampo(l, "LblPeriodo", QStringLiteral("A Ligar de -->"), dtInicial);
    RgAtivos = new TGrupoOpcoes(QStringLiteral("RgAtivos"), QStringLiteral("Clientes"),
                                {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")}, l);
    RgSituacao1 = new TGrupoOpcoes(QStringLiteral("RgSituacao1"), QStringLiteral("Ligações"),
                                   {QStringLiteral("Todas"), QStringLiteral("Relizadas"), QStringLiteral("A Realizar")}, l);
    RgAtivos->setItemIndex(0);
    RgSituacao1->setItemIndex(0);
    LblListados = RotuloCampo(l, "LblListados", QStringLiteral("Listados --> 0"));

    // The base's filter field gets this screen's caption.
    for (QLabel* r : PnlMdConsulta->findChildren<QLabel*>())
        if (r->buddy() == CmbConsulta)
            r->setText(QStringLiteral("Item para pesquisa"));

    // Captions go in row 0 and their fields in row 1. The period caption spans columns 2 to 4,
    // over the first date, the "a" and the second date, and the radio groups take both rows.
    auto* filtros = new QGridLayout;
    filtros->addWidget(RotuloCampo(l, "LblTipoCliente", QStringLiteral("Tipo de cliente"), CbxTipoCliente), 0, 0);
    filtros->addWidget(CbxTipoCliente, 1, 0);
    filtros->addWidget(RotuloCampo(l, "LblFuncionario", QStringLiteral("Funcionário"), CbxFuncionario), 0, 1);
    filtros->addWidget(CbxFuncionario, 1, 1);
    filtros->addWidget(LblPeriodo, 0, 2, 1, 3);
    filtros->addWidget(dtInicial, 1, 2);
    filtros->addWidget(RotuloCampo(l, "LblA", QStringLiteral("a"), dtFinal), 1, 3);
    filtros->addWidget(dtFinal, 1, 4);
    filtros->addWidget(RgAtivos, 0, 5, 2, 1);
    filtros->addWidget(RgSituacao1, 0, 6, 2, 1);
    // Column 7 holds nothing and takes the spare width, which keeps the filters together on the
    // left.
    filtros->setColumnStretch(7, 1);
    if (auto* pagina = qobject_cast<QVBoxLayout*>(l->layout())) {
        // Index 1 puts the filters right after the page's first item; the count of listed rows
        // goes to the end.
        pagina->insertLayout(1, filtros);
        pagina->addWidget(LblListados);
    }
    DBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Works in passes: the fields are created, then locked or marked, sized, placed in the grid and
// put in tab order. A new field has to be considered in each pass, since creating it does not
// place it.
void TFrmTelemaketing::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;
    EdtCodigo = edit(d, "EdtCodigo", 10, QStringLiteral("Código do cliente"));
    CbxCliente = combo(d, "CbxCliente", QStringLiteral("Nome do cliente"));
    CbxCliente->setEditable(true);
    // Without NoInsert, Enter would add the typed text as a new item, and the items would no
    // longer match m_clientes, which CbxClienteChange reads by index. The combo is editable so
    // that a name can be typed or set by the code field.
    CbxCliente->setInsertPolicy(QComboBox::NoInsert);
    MskClienteDesde = edit(d, "MskClienteDesde", 0);
    CkbAtivo = marca(d, "CkbAtivo", QStringLiteral("Ativo"), QStringLiteral("Cliente ativo ou não"));
    CbxfuncDados = combo(d, "CbxfuncDados", QStringLiteral("Selecionar as ligações deste funcionário"));
    MskAlteracao = edit(d, "MskAlteracao", 0, QStringLiteral("Data do ultimo agendamento"));
    // This group has no "all" item, so its indexes are one lower than in RgSituacao1: "Relizada"
    // is 0 here and "Relizadas" is 1 there.
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Ligação"),
                                   {QStringLiteral("Relizada"), QStringLiteral("A Realizar")}, d);
    DtLigarDia = campoData(d, "DtLigarDia");
    DtLigarDia->setToolTip(QStringLiteral("Ligar para este cliente dia"));
    EdtDataChegada = edit(d, "EdtDataChegada", 0, QStringLiteral("Digite aqui a data que voçe ligou para o cliente"));
    // With this mask an untouched field does not read as empty: text() drops the blanks but keeps
    // the separators, giving "//".
    EdtDataChegada->setInputMask(QStringLiteral("99/99/9999;_"));
    CkbPedidos = marca(d, "CkbPedidos", QStringLiteral("Nº de Pedidos em Aberto ->"),
                       QStringLiteral("Número de pedidos a ser efetivado para este cliente"));
    LblTotal = RotuloCampo(d, "LblTotal", QStringLiteral("0"));
    StGridOrcamento = grade(d, "StGridOrcamento", {QStringLiteral("Lancto"), QStringLiteral("Dt_Entrega")}, QStringLiteral("Pedidos em aberto"));
    CkbUltimaCompra = marca(d, "CkbUltimaCompra", QStringLiteral("Data da Ultima Compra ->"),
                            QStringLiteral("Data da última compra feita por este cliente"));
    MskData = edit(d, "MskData", 0);
    SgTelefone = grade(d, "SgTelefone", {QStringLiteral("Telefone"), QStringLiteral("Ramal"), QStringLiteral("Tipo")},
                       QStringLiteral("Telefones do cliente"));
    Memo = new QPlainTextEdit(d);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setToolTip(QStringLiteral("Digite aqui um texto"));
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    PbLeitura = new QProgressBar(d);
    PbLeitura->setObjectName(QStringLiteral("PbLeitura"));
    // Equal limits of 0 turn the bar into a busy indicator without a percentage, since the length
    // of a read is not known. It stays hidden until a Lendo object shows it.
    PbLeitura->setRange(0, 0);
    PbLeitura->setVisible(false);

    // Shown only: the program fills them.
    for (QLineEdit* e : {MskClienteDesde, MskAlteracao, MskData}) {
        fixaCampo(e);
        e->setMinimumWidth(caracteres(e, 11));
    }
    // The list type is spelled out because a check box and a radio group are different pointer
    // types, from which a bare braced list could not be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{CkbAtivo, RadioGroup1})
        fixaCampo(w);
    // The look-ups stay usable while browsing.
    for (QWidget* w : std::initializer_list<QWidget*>{CkbPedidos, CkbUltimaCompra})
        w->setProperty("somenteLeitura", true);
    EdtCodigo->setMaximumWidth(caracteres(EdtCodigo, 10));
    // One more than the 10 characters of the mask 99/99/9999.
    EdtDataChegada->setMinimumWidth(caracteres(EdtDataChegada, 11));
    CbxCliente->setMinimumWidth(caracteres(CbxCliente, 36));
    CbxfuncDados->setMinimumWidth(caracteres(CbxfuncDados, 30));

    TGradeCampos g(d);
    // Fields with a caption go in through g.poe, the rest straight into l, and the two count rows
    // differently. The numbers fit two grid rows, caption and field, for each poe row: poe row 1
    // covers grid rows 2 and 3, where RadioGroup1 stands.
    QGridLayout* l = g.grade();
    g.poe("LblCodigo", QStringLiteral("Código"), EdtCodigo, 0, 0);
    g.poe("LblCliente", QStringLiteral("Cliente"), CbxCliente, 0, 1, 2);
    g.poe("LblClienteDesde", QStringLiteral("Cliente desde"), MskClienteDesde, 0, 3);
    // The box has no caption above it, so it goes in grid row 1, level with the first line of
    // fields.
    l->addWidget(CkbAtivo, 1, 4);
    g.poe("LblFuncionarioDados", QStringLiteral("Funcionário"), CbxfuncDados, 1, 0, 2);
    g.poe("LblAlteracao", QStringLiteral("Dt Alteração"), MskAlteracao, 1, 2);
    l->addWidget(RadioGroup1, 2, 3, 2, 2);
    g.poe("LblLigarDia", QStringLiteral("Ligar dia..."), DtLigarDia, 2, 0);
    g.poe("LblDataChegada", QStringLiteral("Liguei dia..."), EdtDataChegada, 2, 1);

    auto* pedidos = new QHBoxLayout;
    pedidos->addWidget(CkbPedidos);
    pedidos->addWidget(LblTotal);
    pedidos->addStretch(1);
    // The three poe rows above end at grid row 5, so the rows placed directly begin at 6.
    l->addLayout(pedidos, 6, 0, 1, 2);
    l->addWidget(StGridOrcamento, 7, 0, 1, 2);
    auto* compra = new QHBoxLayout;
    compra->addWidget(CkbUltimaCompra);
    compra->addWidget(MskData);
    compra->addStretch(1);
    l->addLayout(compra, 8, 0, 1, 2);
    l->addWidget(PbLeitura, 9, 0, 1, 2);
    l->addWidget(RotuloCampo(d, "LblTelefones", QStringLiteral("Telefones"), SgTelefone), 6, 2, 1, 3);
    // Spans rows 7 to 9, beside the orders grid, the last purchase and the progress bar.
    l->addWidget(SgTelefone, 7, 2, 3, 3);
    g.poe("LblDialogo", QStringLiteral("Diálogo"), Memo, 10, 0, 5);
    StGridOrcamento->setMinimumHeight(StGridOrcamento->fontMetrics().height() * 6);
    SgTelefone->setMinimumHeight(SgTelefone->fontMetrics().height() * 6);
    Memo->setMinimumHeight(Memo->fontMetrics().height() * 5);
    // Row 21 is the field row of poe row 10 (2 x 10 + 1), so the memo gets the extra height when
    // the window grows. Moving the memo means changing this number too.
    l->setRowStretch(21, 1);
    for (int c = 0; c < 5; ++c)
        l->setColumnStretch(c, 1);
    // Each call links just two fields, so the second of one call must be the first of the next. A
    // field added in between needs both links around it changed.
    setTabOrder(EdtCodigo, CbxCliente);
    setTabOrder(CbxCliente, CbxfuncDados);
    setTabOrder(CbxfuncDados, DtLigarDia);
    setTabOrder(DtLigarDia, EdtDataChegada);
    setTabOrder(EdtDataChegada, Memo);
}
