#include "fiscal/piscofins/PisCofins.h"
#include "fiscal/piscofins/RelPisCofins.h"

#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::fiscal {
namespace {

QCheckBox* caixa(QWidget* pai, const char* nome, const QString& texto)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(true);
    return c;
}

QLineEdit* total(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    return e;
}

} // namespace

TFrmPisCofins::TFrmPisCofins(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmPisCofins"));
    setWindowTitle(QStringLiteral("Relatorio de PIS e COFINS"));
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Lançamentos de"),
                                   {QStringLiteral("&Entradas"), QStringLiteral("&Saídas")}, this);
    RadioGroup1->setItemIndex(1);
    topo->addWidget(RadioGroup1);
    auto* periodo = new QGroupBox(QStringLiteral("Período"), this);
    auto* lp = new QHBoxLayout(periodo);
    DtInicial = CampoDataTela(periodo, "DtInicial");
    DtFinal = CampoDataTela(periodo, "DtFinal");
    lp->addWidget(DtInicial);
    lp->addWidget(RotuloTela(QStringLiteral("a"), periodo));
    lp->addWidget(DtFinal);
    topo->addWidget(periodo);
    raiz->addLayout(topo);

    auto* linhaFiltros = new QHBoxLayout;
    EdtCFOP = new QLineEdit(this);
    EdtCFOP->setObjectName(QStringLiteral("EdtCFOP"));
    EdtCFOP->setMaxLength(4);
    EdtCFOP->setMaximumWidth(70);
    EdtSerie = new QLineEdit(this);
    EdtSerie->setObjectName(QStringLiteral("EdtSerie"));
    EdtSerie->setMaxLength(3);
    EdtSerie->setMaximumWidth(60);
    CbxEstado = new QComboBox(this);
    CbxEstado->setObjectName(QStringLiteral("CbxEstado"));
    CbxEstado->setEditable(true);
    CbxEstado->lineEdit()->setMaxLength(2);
    CbxEstado->setMaximumWidth(70);
    linhaFiltros->addWidget(RotuloTela(QStringLiteral("CFOP"), this));
    linhaFiltros->addWidget(EdtCFOP);
    linhaFiltros->addWidget(RotuloTela(QStringLiteral("SÉRIE"), this));
    linhaFiltros->addWidget(EdtSerie);
    linhaFiltros->addWidget(RotuloTela(QStringLiteral("UF"), this));
    linhaFiltros->addWidget(CbxEstado);
    linhaFiltros->addStretch();
    raiz->addLayout(linhaFiltros);

    auto* meio = new QHBoxLayout;
    auto* opcoes = new QVBoxLayout;
    FiltroSaidas = new QGroupBox(QStringLiteral("Filtrar"), this);
    FiltroSaidas->setObjectName(QStringLiteral("FiltroSaidas"));
    auto* ls = new QHBoxLayout(FiltroSaidas);
    CkBNfe = caixa(FiltroSaidas, "CkBNfe", QStringLiteral("NFE"));
    CkBNFCe = caixa(FiltroSaidas, "CkBNFCe", QStringLiteral("NFCe"));
    CkBNFDevFornecedor = caixa(FiltroSaidas, "CkBNFDevFornecedor", QStringLiteral("NF Dev. Fornecedor"));
    ls->addWidget(CkBNfe);
    ls->addWidget(CkBNFCe);
    ls->addWidget(CkBNFDevFornecedor);
    FiltroEntradas = new QGroupBox(QStringLiteral("Filtrar"), this);
    FiltroEntradas->setObjectName(QStringLiteral("FiltroEntradas"));
    auto* le = new QHBoxLayout(FiltroEntradas);
    CkBNFENTRADA = caixa(FiltroEntradas, "CkBNFENTRADA", QStringLiteral("NF Entrada"));
    CkBNFCOMPRA = caixa(FiltroEntradas, "CkBNFCOMPRA", QStringLiteral("NF Compra"));
    CkBNFDEVCLIENTE = caixa(FiltroEntradas, "CkBNFDEVCLIENTE", QStringLiteral("NF Dev. Cliente"));
    le->addWidget(CkBNFENTRADA);
    le->addWidget(CkBNFCOMPRA);
    le->addWidget(CkBNFDEVCLIENTE);
    opcoes->addWidget(FiltroSaidas);
    opcoes->addWidget(FiltroEntradas);
    CheckBox3 = caixa(this, "CheckBox3", QStringLiteral("Imprimir os totais do PIS e Cofins"));
    CheckBox1 = caixa(this, "CheckBox1", QStringLiteral("Mostrar totais por CFOP"));
    CheckBox2 = caixa(this, "CheckBox2", QStringLiteral("Imprimir agrupado por classificação fiscal"));
    CBCancelados = caixa(this, "CBCancelados", QStringLiteral("Imprimir os cancelados"));
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    CBCancelados->setChecked(false);
    for (QCheckBox* c : {CheckBox3, CheckBox1, CheckBox2, CBCancelados})
        opcoes->addWidget(c);
    opcoes->addStretch();
    meio->addLayout(opcoes);
    auto* cfop = new QVBoxLayout;
    Label3 = RotuloTela(QStringLiteral("Totais por CFOP"), this, true);
    Label3->setObjectName(QStringLiteral("Label3"));
    StringGrid1 = new QTableWidget(1, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setMinimumWidth(220);
    cfop->addWidget(Label3);
    cfop->addWidget(StringGrid1);
    meio->addLayout(cfop);
    raiz->addLayout(meio);

    auto* totais = new QGroupBox(this);
    auto* lt = new QGridLayout(totais);
    const char* colunas[] = {"Saídas", "Entradas", "Saldo"};
    for (int c = 0; c < 3; ++c)
        lt->addWidget(RotuloTela(QString::fromUtf8(colunas[c]), totais, true), 0, c + 1, Qt::AlignRight);
    lt->addWidget(RotuloTela(QStringLiteral("PIS"), totais), 1, 0);
    lt->addWidget(RotuloTela(QStringLiteral("COFINS"), totais), 2, 0);
    lt->addWidget(RotuloTela(QStringLiteral("Total"), totais), 3, 0);
    EdtTotPisSaida = total(totais, "EdtTotPisSaida");
    EdtTotPisEnt = total(totais, "EdtTotPisEnt");
    EdtSaldoPis = total(totais, "EdtSaldoPis");
    EdtTotCofinsSaidas = total(totais, "EdtTotCofinsSaidas");
    EdtTotCofinsEnt = total(totais, "EdtTotCofinsEnt");
    EdtSaldoCofins = total(totais, "EdtSaldoCofins");
    EdtTotalSaidas = total(totais, "EdtTotalSaidas");
    EdtTotalEntradas = total(totais, "EdtTotalEntradas");
    EdtTotalSaldo = total(totais, "EdtTotalSaldo");
    QLineEdit* grade[3][3] = {{EdtTotPisSaida, EdtTotPisEnt, EdtSaldoPis},
                              {EdtTotCofinsSaidas, EdtTotCofinsEnt, EdtSaldoCofins},
                              {EdtTotalSaidas, EdtTotalEntradas, EdtTotalSaldo}};
    for (int l = 0; l < 3; ++l)
        for (int c = 0; c < 3; ++c)
            lt->addWidget(grade[l][c], l + 1, c + 1);
    raiz->addWidget(totais);

    BtnCalcular = BotaoTela(this, "BtnCalcular", QStringLiteral("Calcular"));
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnCalcular, BtnMdImprimir, BtnMdSair}));

    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RadioGroup1Click(); }));
    connect(BtnCalcular, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnCalcularClick(); }));
    connect(BtnMdImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdImprimirClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });

    // The pop-up menu's help (F1) opens the screen's help context.
    auto* ajuda = new QAction(QStringLiteral("Ajuda..."), this);
    ajuda->setObjectName(QStringLiteral("Ajuda2"));
    ajuda->setShortcut(Qt::Key_F1);
    ajuda->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(ajuda);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ajuda, &QAction::triggered, this, zv::guardado(this, [] { TFrmMdCadastro::ajudas().executa(88); }));
    cria();
}

void TFrmPisCofins::FormCreate()
{
    TTelaMdi::FormCreate();
    EdtSerie->setReadOnly(false);
    FiltroEntradas->hide();
    FiltroSaidas->show();
    DefineCelulaGrid(StringGrid1, 0, 0, QStringLiteral("CFOP"));
    DefineCelulaGrid(StringGrid1, 1, 0, QStringLiteral("VALOR"));
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial->setDate(hoje);
    DtFinal->setDate(hoje);
    zv::db::Consulta q(db(), QStringLiteral("SELECT dsUf FROM Estado ORDER BY dsUf"));
    PreencheCombo(q, CbxEstado);
    CbxEstado->insertItem(0, QString());
    CbxEstado->setCurrentIndex(0);
}

void TFrmPisCofins::RadioGroup1Click()
{
    if (RadioGroup1->ItemIndex() == 0) {
        EdtCFOP->clear();
        EdtSerie->clear();
        EdtSerie->setReadOnly(true);
        FiltroEntradas->show();
        FiltroSaidas->hide();
    } else {
        EdtSerie->setReadOnly(false);
        FiltroSaidas->show();
        FiltroEntradas->hide();
    }
}

FiltroPisCofins TFrmPisCofins::filtro() const
{
    FiltroPisCofins f;
    f.saidas = RadioGroup1->ItemIndex() != 0;
    f.inicio = DtInicial->date();
    f.fim = DtFinal->date();
    f.cfop = EdtCFOP->text().trimmed();
    f.serie = f.saidas ? EdtSerie->text().trimmed() : QString();
    // States are stored in capitals: "sp" typed in the box is SP.
    f.uf = CbxEstado->currentText().trimmed().toUpper();
    f.nfe = CkBNfe->isChecked();
    f.nfce = CkBNFCe->isChecked();
    f.devFornecedor = CkBNFDevFornecedor->isChecked();
    f.nfEntrada = CkBNFENTRADA->isChecked();
    f.nfCompra = CkBNFCOMPRA->isChecked();
    f.devCliente = CkBNFDEVCLIENTE->isChecked();
    f.cancelados = CBCancelados->isChecked();
    return f;
}

void TFrmPisCofins::CalculaTotais()
{
    m_totais = calculaTotais(db(), filtro());
    const auto mostra = [](QLineEdit* e, zv::Currency v) { e->setText(v.formata(2)); };
    mostra(EdtTotPisEnt, m_totais.pisEntradas);
    mostra(EdtTotCofinsEnt, m_totais.cofinsEntradas);
    mostra(EdtTotalEntradas, m_totais.totalEntradas());
    mostra(EdtTotPisSaida, m_totais.pisSaidas);
    mostra(EdtTotCofinsSaidas, m_totais.cofinsSaidas);
    mostra(EdtTotalSaidas, m_totais.totalSaidas());
    mostra(EdtSaldoPis, m_totais.saldoPis());
    mostra(EdtSaldoCofins, m_totais.saldoCofins());
    mostra(EdtTotalSaldo, m_totais.saldoTotal());
}

void TFrmPisCofins::BtnCalcularClick()
{
    BtnCalcular->setEnabled(false);
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } r{BtnCalcular};
    CalculaTotais();
}

void TFrmPisCofins::mostraCfop(const TotaisCfop& t)
{
    LimpaGrid(StringGrid1);
    DefineLinhasGrid(StringGrid1, int(t.linhas.size()) + 2);
    int linha = 1;
    for (const LinhaCfop& c : t.linhas) {
        DefineCelulaGrid(StringGrid1, 0, linha, c.cfop);
        DefineCelulaGrid(StringGrid1, 1, linha, c.valor.formata(2, true));
        ++linha;
    }
    DefineCelulaGrid(StringGrid1, 0, linha, QStringLiteral("Soma"));
    DefineCelulaGrid(StringGrid1, 1, linha, t.soma.formata(2, true));
    Label3->setText(QStringLiteral("Totais por CFOP"));
}

void TFrmPisCofins::BtnMdImprimirClick()
{
    LimpaGrid(StringGrid1);
    const FiltroPisCofins f = filtro();
    if (!f.temTipo()) {
        zv::mensagens().informa(QStringLiteral("Selecione um filtro!"));
        (f.saidas ? CkBNfe : CkBNFCOMPRA)->setFocus();
        return;
    }
    CalculaTotais();
    const zv::rel::Dados lista = listaDocumentos(db(), f);
    std::optional<TotaisCfop> cfop;
    if (CheckBox1->isChecked()) {
        cfop = totaisPorCfop(db(), f);
        mostraCfop(*cfop);
    }
    {
        TFrmRelPisCofins2 rel(lista, tituloLista(f), CheckBox3->isChecked(), f.cancelados, cfop);
        rel.Preview();
    }
    if (CheckBox2->isChecked()) {
        {
            TFrmRelPisCofins3 rel(agrupadoClassificacao(db(), f), tituloAgrupado(f), filtroAgrupado(f));
            rel.Preview();
        }
        if (f.saidas) {
            TfrmRelTotalPorCST rel(resumoCst(db(), f), m_totais,
                                   QStringLiteral(" Período: ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy"))
                                       + QStringLiteral(" à ") + f.fim.toString(QStringLiteral("dd/MM/yyyy")));
            rel.Preview();
        }
    }
}

} // namespace zv::fiscal

#include "moc_PisCofins.cpp"
