#include "receivables/receber/CdReceber.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "domain/pessoas/NegCentroCusto.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/NavegacaoLista.h"
#include "platform/ui/Mensagens.h"
#include "receivables/receber/AcoesReceber.h"
#include "receivables/receber/ConsultaReceber.h"
#include "receivables/receber/TotaisEmSegundoPlano.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <tuple>

using namespace zv::receber;
using namespace zv::contas;

namespace {

const QString kSecaoColunas = QStringLiteral("FrmReceber.DBGrdConsulta");

QLineEdit* editReceber(QWidget* pai, const char* nome, const QString& texto = {}, int maximo = 0)
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

} // namespace

std::function<QString(QWidget*)>& TFrmReceber::pedeNumeroParcela()
{
    static std::function<QString(QWidget*)> f = [](QWidget* pai) {
        return zv::pedeTextoNaTela(pai, QStringLiteral("Pesquisar operador de caixa"),
                                   QStringLiteral("Entre com o número da parcela que você deseja pesquisar!"))
            .value_or(QString());
    };
    return f;
}

TFrmReceber::TFrmReceber(QWidget* parent) : TFrmMdContas(parent)
{
    setObjectName(QStringLiteral("FrmReceber"));
    setWindowTitle(QStringLiteral("Contas a Receber / Recebidas"));
    m_modelo = new ModeloReceber(this);
    m_totaisLista = new TotaisEmSegundoPlano(this);
    connect(m_totaisLista, &TotaisEmSegundoPlano::prontos, this, [this](const TotaisReceber& t) {
        m_totais = t;
        mostraTotais();
    });
    connect(m_totaisLista, &TotaisEmSegundoPlano::falhou, this, [this](const QString& motivo) {
        mostraTotais();
        zv::mensagens().erro(QStringLiteral("Erro: ") + motivo);
    });
    montaTela();
}

void TFrmReceber::montaTela()
{
    // List page: the visible list replaces the base one.
    DbgConsulta->hide();
    DBGrdConsulta = new QTableView(TbsLista);
    DBGrdConsulta->setObjectName(QStringLiteral("DBGrdConsulta"));
    DBGrdConsulta->setModel(m_modelo);
    DBGrdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrdConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrdConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrdConsulta->horizontalHeader()->setSectionsMovable(true);
    DBGrdConsulta->verticalHeader()->hide();
    DBGrdConsulta->verticalHeader()->setDefaultSectionSize(DBGrdConsulta->fontMetrics().height() + 6);
    DBGrdConsulta->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrdConsulta->addAction(Help1);
    DBGrdConsulta->setStyleSheet(QStringLiteral("QTableView::item:selected { background: #A6CAF0; color: black; }"));
    m_corpoLista->insertWidget(m_corpoLista->indexOf(DbgConsulta), DBGrdConsulta, 1);
    connect(DBGrdConsulta->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { m_modelo->defineLinhaAtual(atual.isValid() ? atual.row() : -1); });

    CbxOrdem->clear();
    CbxOrdem->addItems({QStringLiteral("(Todos)"), QStringLiteral("Cliente"), QStringLiteral("Código"),
                        QStringLiteral("Lançamento"), QStringLiteral("Documento"), QStringLiteral("Vencimento"),
                        QStringLiteral("Emissão"), QStringLiteral("Observação"), QStringLiteral("Num Boleto"),
                        QStringLiteral("Apelido"), QStringLiteral("Saldo")});
    RadioGroup1->defineItens({QStringLiteral("Nenhum"), QStringLiteral("A Receber"), QStringLiteral("Receb. Parcial"),
                              QStringLiteral("Recebidas")});
    RadioGroup1->setItemIndex(1);
    DtPesquisa1->show();
    DtPesquisa2->show();
    CkbCartao = new QCheckBox(QStringLiteral("&Listar somente cartão de crédito"), TbsLista);
    CkbCartao->setObjectName(QStringLiteral("CkbCartao"));
    CkbCartao->setToolTip(QStringLiteral("Filtra somente  as vendas feitas em cartão de crédito"));
    ChkbCredito = new QCheckBox(QStringLiteral("Listar somente crédito dos clientes"), TbsLista);
    ChkbCredito->setObjectName(QStringLiteral("ChkbCredito"));
    ChkbCredito->setToolTip(QStringLiteral("Filtrar somente os créditos dos clientes"));
    m_filtrosLista->addWidget(CkbCartao, 2, 0, 1, 2);
    m_filtrosLista->addWidget(ChkbCredito, 2, 2, 1, 2);

    // Data page.
    Label8->setText(QStringLiteral("Devedor | Código"));
    Button1->setToolTip(QStringLiteral("Altera o Devedor"));
    SgContas->setToolTip(QStringLiteral("Parcelas deste lançamento ( De um duplo clique p alterar )"));
    // The pointer over the receipts icon of an instalment is the hand (eventFilter).
    SgContas->setMouseTracking(true);
    SgContas->viewport()->installEventFilter(this);
    QStringList titulos = titulosParcelas();
    titulos[cNrDocumento] = QString();
    SgContas->setHorizontalHeaderLabels(titulos);

    auto* g = m_cabecalhoDados;
    CbxCobranca = new QComboBox(TbsDados);
    CbxCobranca->setObjectName(QStringLiteral("CbxCobranca"));
    CbxCobranca->setEnabled(false);
    EdtCobranca = editReceber(TbsDados, "EdtCobranca");
    EdtCobranca->setMaximumWidth(60);
    AplicaFiltro(EdtCobranca, Filtro::SoDigito);
    MarcaObrigatorio(CbxCobranca);
    dtEntrada = CampoDataTela(TbsDados, "dtEntrada");
    dtEntrada->setEnabled(false);
    Button2 = new QPushButton(QStringLiteral("..."), TbsDados);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setToolTip(QStringLiteral("Consulta o operador que deu baixa no (s) documento (s) deste lançamento."));
    Button2->setMaximumWidth(30);
    Button2->setEnabled(false);
    auto* cob = new QHBoxLayout;
    cob->addWidget(CbxCobranca, 1);
    cob->addWidget(EdtCobranca);
    g->addWidget(new QLabel(QStringLiteral("Tipo de Cobrança"), TbsDados), 4, 0);
    g->addLayout(cob, 5, 0);
    g->addWidget(new QLabel(QStringLiteral("Data Saída"), TbsDados), 4, 1);
    g->addWidget(dtEntrada, 5, 1);
    LblCadastro = new QLabel(QStringLiteral("Incluido / Alterado por:"), TbsDados);
    LblCadastro->setObjectName(QStringLiteral("LblCadastro"));
    lbldtCadastro = new QLabel(QStringLiteral("Data da Alteração:"), TbsDados);
    lbldtCadastro->setObjectName(QStringLiteral("lbldtCadastro"));
    g->addWidget(LblCadastro, 4, 2, 1, 2);
    g->addWidget(lbldtCadastro, 5, 2);
    auto* op = new QHBoxLayout;
    LblOPCaixa = new QLabel(TbsDados);
    LblOPCaixa->setObjectName(QStringLiteral("LblOPCaixa"));
    op->addWidget(Button2);
    op->addWidget(LblOPCaixa, 1);
    g->addLayout(op, 5, 3);

    auto* nota = new QGridLayout;
    // The invoice's amounts as the document row keeps them.
    const std::tuple<QLineEdit**, const char*, const char*, const char*> valores[] = {
        {&EdtBaseCalculoIcms, "EdtBaseCalculoIcms", "Base ICMS", "nrBaseCalculoIcms"},
        {&EdtValorIcms, "EdtValorIcms", "Valor Icms", "nrValorIcms"},
        {&EdtBaseCalcIcmsSub, "EdtBaseCalcIcmsSub", "Base  Sub.", "nrBaseIcmsSub"},
        {&EdtIcmsSub, "EdtIcmsSub", "Icms Sub.", "nrIcmsSub"},
        {&EdtTotalIpi, "EdtTotalIpi", "IPI", "vlIpi_Nota"},
        {&EdtvlDespAcess, "EdtvlDespAcess", "Desp Aces", "vlDesPAcessorias"},
        {&EdtSubTotal, "EdtSubTotal", "Total Prod", "vlvalorProd"}};
    int coluna = 0;
    for (const auto& [campo, nome, rotulo, colunaValor] : valores) {
        *campo = editReceber(TbsDados, nome, QStringLiteral("0,00"));
        (*campo)->setAlignment(Qt::AlignRight);
        ligaNumeroAColuna(*campo, TipoNumero::Valor, QStringLiteral("Lancto"), QString::fromLatin1(colunaValor));
        (*campo)->installEventFilter(this);
        auto* l = new QLabel(QString::fromUtf8(rotulo), TbsDados);
        l->setBuddy(*campo);
        nota->addWidget(l, 0, coluna);
        nota->addWidget(*campo, 1, coluna++);
    }
    EdtCFOP = editReceber(TbsDados, "EdtCFOP");
    EdtModelo = editReceber(TbsDados, "EdtModelo", QStringLiteral("01"));
    EdtSerie = editReceber(TbsDados, "EdtSerie", QStringLiteral("1"));
    limitaAColuna(EdtCFOP, QStringLiteral("Lancto"), QStringLiteral("dsCFOP"));
    limitaAColuna(EdtModelo, QStringLiteral("Lancto"), QStringLiteral("dsModelo"));
    limitaAColuna(EdtSerie, QStringLiteral("Lancto"), QStringLiteral("dsSerie"), 1);
    for (const auto& [campo, texto] : {std::pair{EdtCFOP, "CFOP"}, std::pair{EdtModelo, "Modelo"}, std::pair{EdtSerie, "Série"}}) {
        nota->addWidget(new QLabel(QString::fromUtf8(texto), TbsDados), 0, coluna);
        nota->addWidget(campo, 1, coluna++);
    }
    m_rodapeDados->addLayout(nota);

    auto* juros = new QHBoxLayout;
    EdtJuros = editReceber(TbsDados, "EdtJuros", QStringLiteral("0,00"));
    EdtMulta = editReceber(TbsDados, "EdtMulta", QStringLiteral("0,00"));
    // Rates with two decimals: the daily interest the settings keep, the fine a bank's slips charge.
    ligaNumeroAColuna(EdtJuros, TipoNumero::Taxa, QStringLiteral("Configuracao"), QStringLiteral("nrJurosDia"), 2);
    ligaNumeroAColuna(EdtMulta, TipoNumero::Taxa, QStringLiteral("Banco"), QStringLiteral("vlMulta"), 2);
    BtnConfirmar = new QPushButton(QStringLiteral("&Juros / Multa"), TbsDados);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    auto* rotuloJuros = new QLabel(QStringLiteral("Tx de Juros (%)"), TbsDados);
    rotuloJuros->setBuddy(EdtJuros);
    juros->addWidget(rotuloJuros);
    juros->addWidget(EdtJuros);
    auto* rotuloMulta = new QLabel(QStringLiteral("Multa em (%)"), TbsDados);
    rotuloMulta->setBuddy(EdtMulta);
    juros->addWidget(rotuloMulta);
    juros->addWidget(EdtMulta);
    juros->addWidget(BtnConfirmar);
    juros->addStretch(1);
    m_rodapeDados->addLayout(juros);
    StringGrid1 = new QTableWidget(1, 7, TbsDados);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Par"), QStringLiteral("Vencimento"), QStringLiteral("Atraso"),
                                            QStringLiteral("Saldo"), QStringLiteral("Juros e/ou Multa"),
                                            QStringLiteral("Outras Taxas"), QStringLiteral("Valor Corrigido")});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setMaximumHeight(110);
    m_rodapeDados->addWidget(StringGrid1);
    DesabilitaDadosNota();

    EdtPesquisa->installEventFilter(this);
    CbxPesquisa->installEventFilter(this);
    CbxCredDev->installEventFilter(this);
    // Print page: the cost centres the reports take.
    btnCentroCusto = new QPushButton(QStringLiteral("Selecionar Centros de Custos"), TbsRelatorio);
    btnCentroCusto->setObjectName(QStringLiteral("btnCentroCusto"));
    btnCentroCusto->setFlat(true);
    m_corpoRelatorio->insertWidget(m_corpoRelatorio->count() - 1, btnCentroCusto, 0, Qt::AlignLeft);
    connect(btnCentroCusto, &QPushButton::clicked, this, zv::guardado(this, [this] { btnCentroCustoClick(); }));
    // Handlers.
    connect(CbxPesquisa, &QComboBox::activated, this, zv::guardado(this, [this] { CbxPesquisaChange(); }));
    connect(EdtCdCodigo, &QLineEdit::textChanged, this, zv::guardado(this, [this](const QString& t) {
                if (!m_carregando && !t.trimmed().isEmpty())
                    listaETotal();
            }));
    connect(EdtPesquisa, &QLineEdit::textEdited, this, zv::guardado(this, [this](const QString& t) {
                if (CbxOrdem->currentIndex() == oSaldo) {
                    const QString s = t.trimmed();
                    if (s.isEmpty() || s == QLatin1String(",")) {
                        zv::mensagens().informa(QStringLiteral("Digite um valor!"));
                        EdtPesquisa->setFocus();
                        return;
                    }
                }
                listaETotal();
            }));
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { listaETotal(); }));
    connect(DtPesquisa1, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { listaETotal(); }));
    connect(DtPesquisa2, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { listaETotal(); }));
    connect(ChBxTotal, &QCheckBox::clicked, this, zv::guardado(this, [this] { listaETotal(); }));
    connect(ChkbCredito, &QCheckBox::clicked, this, zv::guardado(this, [this] { listaETotal(); }));
    connect(CkbCartao, &QCheckBox::clicked, this, zv::guardado(this, [this] { CkbCartaoClick(); }));
    connect(DBGrdConsulta, &QTableView::doubleClicked, this, zv::guardado(this, [this] { abreDocumentoDaLista(); }));
    // The list grows as the user reaches its last loaded row (the grid's navigation reads the
    // next page through the model); each page read lays the columns out again.
    m_modelo->defineAposCarga([this] {
        if (m_carregando)
            return; // the listing lays them out itself
        m_carregando = true;
        arrumaColunasLista();
        m_carregando = false;
        RestauraColunas();
    });
    connect(DBGrdConsulta->horizontalHeader(), &QHeaderView::sectionMoved, this, zv::guardado(this, [this] { GravaColunasLista(); }));
    connect(DBGrdConsulta->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (!m_carregando)
            zv::protege(this, [this] { GravaColunasLista(); });
    });
    connect(Button1, &QPushButton::clicked, this, zv::guardado(this, [this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, zv::guardado(this, [this] { Button2Click(); }));
    connect(BtnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] {
                if (!executaAcao(jurosReceber(), static_cast<QWidget*>(this)))
                    zv::mensagens().informa(mensagemIndisponivel());
            }));
    for (QLineEdit* taxa : {EdtJuros, EdtMulta})
        connect(taxa, &QLineEdit::editingFinished, this,
                zv::guardado(this, [this, taxa] { executaAcao(saidaTaxaJuros(), static_cast<QWidget*>(this), taxa); }));
    connect(SgContas, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this] {
                if (VerificaPermissao(QStringLiteral("26"), QStringLiteral("A")) == QLatin1String("S") &&
                    EdtCobranca->text().trimmed().isEmpty())
                    zv::mensagens().informa(QStringLiteral("Para alterar o valor a ser pago pelo cliente por este documento, "
                                                           "você deverá selecionar um tipo de cobrança!"));
            }));
    connect(SgContas, &QTableWidget::cellClicked, this, zv::guardado(this, [this](int l, int c) { SgContasCellClicked(l, c); }));
    connect(CbxComissao, &QComboBox::activated, this, zv::guardado(this, [this] {
                const int i = CbxComissao->currentIndex();
                EdtCdFuncionario->setText(i >= 0 && i < m_funcionarios.size() ? QString::number(m_funcionarios[i].codigo)
                                                                               : QString());
            }));
    connect(CbxCobranca, &QComboBox::activated, this, zv::guardado(this, [this] {
                const int i = CbxCobranca->currentIndex();
                EdtCobranca->setText(i >= 0 && i < m_cobrancas.size() ? QString::number(m_cobrancas[i].codigo) : QString());
            }));
    connect(EdtCobranca, &QLineEdit::editingFinished, this, zv::guardado(this, [this] {
                const int codigo = EdtCobranca->text().toInt();
                int achado = -1;
                for (int i = 0; i < m_cobrancas.size(); ++i)
                    if (m_cobrancas[i].codigo == codigo)
                        achado = i;
                if (achado < 0)
                    EdtCobranca->clear();
                CbxCobranca->setCurrentIndex(achado);
            }));
    connect(EdtCdCredDeb, &QLineEdit::editingFinished, this, zv::guardado(this, [this] { EdtCdCredDebExit(); }));
    // A collection code typed over the chosen one forgets it until the code is looked up again.
    ligaCodigoALista(EdtCobranca, CbxCobranca);
    // So is the salesman's code with his list: a name typed over the one chosen leaves no salesman
    // until a name of the list is chosen (leaving the box with a whole name chooses it).
    ligaCodigoALista(EdtCdFuncionario, CbxComissao);
    // A name typed over the customer (or card) chosen in the list takes him, his documents and
    // their figures away until an entry of the list is chosen again (leaving the box with a whole
    // entry, or the list): nothing printed from the list names the typed text over his rows.
    desfazEscolhaAoDigitar(CbxPesquisa, [this] {
        if (CbxOrdem->currentIndex() != oCliente)
            return;
        m_carregando = true;
        EdtCdCodigo->clear();
        m_carregando = false;
        esvaziaLista();
    });
}

void TFrmReceber::EdtCdCredDebExit()
{
    if (EdtCdCredDeb->isReadOnly() || Status != Novo)
        return;
    const ItemPessoa* p = devedorPorCodigo(EdtCdCredDeb->text().toInt());
    if (saiCodigoCombo(EdtCdCredDeb, CbxCredDev, p ? int(p - m_devedores.constData()) : -1))
        CbxCredDevChange();
}

void TFrmReceber::FormCreate()
{
    // The base form sets the period's dates and shows the list page: the screen opens with an
    // empty list, listed only once the user picks a criterion.
    m_carregando = true;
    m_criando = true;
    TFrmMdContas::FormCreate();
    m_criando = false;
    m_config = leConfiguracao(db());
    CkbCartao->setEnabled(m_config.cartao.startsWith(QLatin1Char('S')));
    mostraNumero(EdtJuros, m_config.jurosDia);
    preencheFuncionarios(false);
    preencheDevedores(false);
    CbxOrdem->setCurrentIndex(oCliente);
    CbxPesquisa->setCurrentIndex(0);
    CbxCusto->clear();
    for (const ItemCodigo& c : centrosCustoReceber(db()))
        CbxCusto->addItem(c.descricao, c.codigo);
    CbxCusto->addItem(QStringLiteral("(Todos)"));
    CbxCusto->setCurrentIndex(CbxCusto->count() - 1);
    CarregaCentrosCusto(QString());
    m_cobrancas = tiposCobranca(db());
    CbxCobranca->clear();
    for (const ItemCodigo& c : m_cobrancas)
        CbxCobranca->addItem(c.descricao);
    CbxCobranca->setCurrentIndex(-1);
    CbxPesquisa->setEditText(QString());
    CbxPesquisa->setCurrentIndex(-1);
    CbxPesquisa->setEnabled(true);
    CbxPesquisa->show();
    m_carregando = false;
    RestauraColunas();
}

void TFrmReceber::FormClose()
{
    GravaColunasLista();
}

void TFrmReceber::preencheDevedores(bool soAtivos)
{
    // The debtor lists are read when first needed (a combo taken, a document shown, a code
    // looked up), not when the screen opens: until then the search combo offers "(Todos)" only.
    m_devedoresAtivos = soAtivos;
    m_devedoresCarregados = false;
    m_devedores.clear();
    const QSignalBlocker b1(CbxCredDev), b2(CbxPesquisa);
    CbxCredDev->clear();
    CbxCredDev->setCurrentIndex(-1);
    CbxPesquisa->clear();
    CbxPesquisa->addItem(QStringLiteral("(Todos)"));
}

void TFrmReceber::garanteDevedores()
{
    if (m_devedoresCarregados)
        return;
    m_devedoresCarregados = true;
    m_devedores = CkbCartao->isChecked()
                      ? cartoes(db(), m_config.cartao.startsWith(QLatin1Char('N')) ? QStringLiteral("Y") : QStringLiteral("T"))
                      : devedores(db(), m_devedoresAtivos);
    QStringList itens;
    for (const ItemPessoa& p : m_devedores)
        itens << p.nome + QStringLiteral(" | ") + QString::number(p.codigo);
    // What the combos show stays as it was.
    const QSignalBlocker b1(CbxCredDev), b2(CbxPesquisa);
    const auto preenche = [](QComboBox* c, const QStringList& lista) {
        const bool escolhido = c->currentIndex() >= 0;
        const QString texto = c->currentText();
        c->clear();
        c->addItems(lista);
        c->setCurrentIndex(escolhido ? c->findText(texto) : -1);
        if (c->currentIndex() < 0 && c->isEditable())
            c->setEditText(texto);
    };
    preenche(CbxCredDev, itens);
    preenche(CbxPesquisa, itens + QStringList{QStringLiteral("(Todos)")});
}

void TFrmReceber::preencheFuncionarios(bool soAtivos)
{
    m_funcionarios = funcionarios(db(), soAtivos);
    CbxComissao->clear();
    for (const ItemPessoa& p : m_funcionarios)
        CbxComissao->addItem(p.nome);
    CbxComissao->setCurrentIndex(-1);
}

const ItemPessoa* TFrmReceber::devedorPorCodigo(int codigo)
{
    garanteDevedores();
    for (const ItemPessoa& p : m_devedores)
        if (p.codigo == codigo)
            return &p;
    return nullptr;
}

void TFrmReceber::CarregaCentrosCusto(const QString& ativos)
{
    CbxCust->clear();
    for (const TCentroCusto& c : TNegCentroCusto::GetCentrosCustos(QStringLiteral("C"), ativos))
        CbxCust->addItem(c.dsCentroCusto() + QLatin1Char('|') + QString::number(c.cdCentroCusto()));
    CbxCust->setCurrentIndex(-1);
}

FiltroReceber TFrmReceber::filtro() const
{
    FiltroReceber f;
    f.cartao = CkbCartao->isChecked();
    f.credito = ChkbCredito->isChecked();
    if (!EdtCdCusto->text().trimmed().isEmpty())
        f.cdCusto = EdtCdCusto->text().trimmed().toInt();
    f.situacao = RadioGroup1->ItemIndex();
    f.ordem = CbxOrdem->currentIndex();
    bool ok = false;
    const int codigo = EdtCdCodigo->text().trimmed().toInt(&ok);
    // The debtor chosen in the name combo ("Filtro para pesquisa" by due or issue date) is applied
    // too: the list is the debtor's the combo shows.
    if (ok && codigo > 0 && (f.ordem == oCliente || f.ordem == oCodigo || f.ordem == oVencimento || f.ordem == oEmissao))
        f.cdPessoa = codigo;
    if (EdtPesquisa->isVisible() || f.ordem == oLancamento || f.ordem == oDocumento || f.ordem >= oObservacao)
        f.pesquisa = EdtPesquisa->text();
    if (DtPesquisa1->isEnabled()) {
        f.inicial = DtPesquisa1->date();
        f.final = DtPesquisa2->date();
    }
    return f;
}

void TFrmReceber::CarregaContas()
{
    const FiltroReceber f = filtro();
    const QString texto = CbxPesquisa->currentText();
    const bool todos = texto == QLatin1String("(Todos)");
    // A name that is no entry of the list lists nothing (never every customer's documents).
    if (f.ordem == oCliente && !todos && !texto.trimmed().isEmpty() && f.cdPessoa.isNull()) {
        esvaziaLista();
        return;
    }
    if (!temCriterio(f, todos || f.ordem == oTodos))
        return;
    m_carregando = true;
    m_modelo->carrega(db(), f);
    // The count and the sums are the whole list's: from the rows when they all came, otherwise
    // from one aggregate over the same filters, worked out on a worker thread (the labels follow
    // when it answers; an answer for filters changed meanwhile is dropped).
    m_totais = {};
    if (m_modelo->completa()) {
        m_totaisLista->descarta();
        m_totais.linhas = m_modelo->rowCount();
        for (int i = 0; i < m_modelo->rowCount(); ++i) {
            m_totais.saldo += zv::Currency::deVariant(m_modelo->valorCampo(i, QStringLiteral("Saldo")));
            m_totais.valor += zv::Currency::deVariant(m_modelo->valorCampo(i, QStringLiteral("Valor")));
        }
    } else {
        m_totaisLista->pede(db(), f);
    }
    mostraTotais();
    arrumaColunasLista();
    m_carregando = false;
    RestauraColunas();
}

void TFrmReceber::esvaziaLista()
{
    m_totaisLista->descarta();
    m_modelo->clear();
    m_totais = {};
    mostraTotais();
}

void TFrmReceber::arrumaColunasLista()
{
    const QStringList visiveis = colunasVisiveisReceber();
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        const QString campo = m_modelo->nomeCampo(c);
        bool visivel = false;
        for (const QString& v : visiveis)
            visivel = visivel || v.compare(campo, Qt::CaseInsensitive) == 0;
        DBGrdConsulta->setColumnHidden(c, !visivel);
    }
    // Each column as wide as its title and values, never narrower than its usual width.
    DBGrdConsulta->resizeColumnsToContents();
    const int larguras[] = {64, 70, 220, 68, 68, 64, 64, 64, 64, 64, 64, 64, 64};
    for (int c = 0; c < 13 && c < m_modelo->columnCount(); ++c)
        DBGrdConsulta->setColumnWidth(c, qMax(larguras[c], DBGrdConsulta->columnWidth(c) + 8));
}

void TFrmReceber::leListaInteira()
{
    // More rows of the same list: the current row and the scroll stay where they were.
    if (!m_carregando)
        zv::lista::leTudo(DBGrdConsulta);
}

void TFrmReceber::mostraTotais()
{
    // Still being summed: no figure of an earlier list stays shown.
    if (m_totaisLista->pendente()) {
        LblListados->setText(QStringLiteral("Listados--> ..."));
        EdtTotal->setText(ChBxTotal->isChecked() ? QStringLiteral("...") : QStringLiteral("0,00"));
        return;
    }
    LblListados->setText(QStringLiteral("Listados--> %1").arg(m_totais.linhas));
    zv::Currency total;
    if (ChBxTotal->isChecked()) {
        const int sit = RadioGroup1->ItemIndex();
        total = sit == sAReceber || sit == sParcial ? m_totais.saldo : m_totais.valor;
    }
    EdtTotal->setText(total.formata(2, true));
}

void TFrmReceber::AtualizaTotal()
{
    mostraTotais();
    if (m_modelo->rowCount() > 0)
        DBGrdConsulta->selectRow(0);
}

void TFrmReceber::listaETotal()
{
    if (m_carregando)
        return;
    CarregaContas();
    AtualizaTotal();
}

void TFrmReceber::CbxOrdemChange()
{
    m_carregando = true;
    TFrmMdContas::CbxOrdemChange();
    EdtPesquisa->clear();
    if (CbxOrdem->currentIndex() == oLancamento) {
        EdtPesquisa->setText(QStringLiteral("%"));
        EdtPesquisa->setFocus();
        EdtPesquisa->setCursorPosition(1);
    }
    m_carregando = false;
    listaETotal();
}

void TFrmReceber::CbxCustoChange()
{
    if (CbxCusto->currentIndex() < 0 || CbxCusto->currentText() == QLatin1String("(Todos)"))
        EdtCdCusto->clear();
    else
        EdtCdCusto->setText(CbxCusto->currentData().toString());
    listaETotal();
}

void TFrmReceber::CbxPesquisaChange()
{
    try {
        const QString texto = CbxPesquisa->currentText();
        if (CbxPesquisa->currentIndex() < 0 || texto.trimmed().isEmpty()) {
            EdtCdCodigo->clear();
            return;
        }
        if (texto == QLatin1String("(Todos)")) {
            m_carregando = true;
            EdtCdCodigo->clear();
            m_carregando = false;
            EdtTotal->setText(QStringLiteral("0,00"));
            listaETotal();
            return;
        }
        const ItemPessoa* p = devedorPorCodigo(PegaCampo(texto, QStringLiteral("|"), 2).toInt());
        if (p) {
            m_carregando = true;
            EdtCdCodigo->setText(QString::number(p->codigo));
            EdtCdCredDeb->setText(QString::number(p->codigo));
            m_carregando = false;
            listaETotal();
        }
    } catch (const std::exception&) {
        // A failed choice in the search combo is not reported: the list stays as it was.
    }
}

void TFrmReceber::CkbCartaoClick()
{
    const bool cartao = CkbCartao->isChecked();
    CbxOrdem->setItemText(oCliente, cartao ? QStringLiteral("Cartão") : QStringLiteral("Cliente"));
    CbxOrdem->setCurrentIndex(oCliente);
    preencheDevedores(false);
    CbxPesquisa->setCurrentIndex(cartao ? -1 : 0);
    if (cartao)
        CbxPesquisa->setEditText(QString());
    CbxOrdemChange();
}

void TFrmReceber::GravaColunasLista()
{
    if (m_modelo->columnCount() == 0)
        return;
    GravaColunasIni(DBGrdConsulta, kSecaoColunas, [this](int c) { return campoColunaReceber(m_modelo->nomeCampo(c)); });
}

void TFrmReceber::RestauraColunas()
{
    if (m_modelo->columnCount() == 0)
        return;
    m_carregando = true;
    CarregaColunasIni(DBGrdConsulta, kSecaoColunas, [this](int c) { return campoColunaReceber(m_modelo->nomeCampo(c)); });
    m_carregando = false;
}

QTableView* TFrmReceber::gradeLista() const
{
    return DBGrdConsulta;
}

QString TFrmReceber::linhaLista(const QString& campo) const
{
    const int linha = DBGrdConsulta->currentIndex().isValid() ? DBGrdConsulta->currentIndex().row() : indiceAdo;
    return m_modelo->valorCampo(linha, campo).toString();
}

void TFrmReceber::abreDocumentoDaLista()
{
    indiceAdo = DBGrdConsulta->currentIndex().row();
    PgControl->blockSignals(true);
    PgControl->setCurrentWidget(TbsDados);
    PgControl->blockSignals(false);
    AtualizaCampos();
    TrataBotoesPadrao(DBGrdConsulta, Padrao);
    Status = Padrao;
    for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto})
        e->setReadOnly(true);
    if (m_modelo->rowCount() > 0)
        HabilitaJuros();
}

void TFrmReceber::PgControlChange()
{
    TFrmMdContas::PgControlChange();
    if (PgControl->currentWidget() == TbsLista) {
        if (m_devedoresAtivos) {
            preencheDevedores(false);
            preencheFuncionarios(false);
        }
        if (!m_criando)
            CarregaContas();
        if (indiceAdo > 0 && indiceAdo < m_modelo->rowCount())
            DBGrdConsulta->selectRow(indiceAdo);
        for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdCancelar, BtnMdExcluir})
            b->setEnabled(false);
        if (EdtCdCodigo->isVisible())
            EdtCdCodigo->setFocus();
    } else if (PgControl->currentWidget() == TbsDados) {
        AtualizaCampos();
        ReiniciaJuros();
        TrataBotoesPadrao(TbsDados, Padrao);
        if (m_modelo->rowCount() > 0)
            HabilitaJuros();
        else
            BloquearBotoes();
        Status = Padrao;
        for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto})
            e->setReadOnly(true);
    }
    LblOPCaixa->clear();
}

void TFrmReceber::BtnMdImprimirClick()
{
    if (!executaAcao(impressaoReceber(), static_cast<QWidget*>(this)))
        zv::mensagens().informa(mensagemIndisponivel());
}

void TFrmReceber::Help1Click()
{
    TFrmMdContas::Help1Click();
    TFrmMdCadastro::ajudas().executa(76);
}

void TFrmReceber::btnCentroCustoClick()
{
    const auto escolha = TBuscaObjeto::GetCentroCustoSelecionados(QStringLiteral("C"), m_centrosSelecionados);
    if (!escolha) {
        btnCentroCusto->setFlat(true);
        return;
    }
    btnCentroCusto->setFlat(false);
    m_centrosSelecionados = escolha;
    QStringList codigos;
    for (const TCentroCusto& c : *escolha)
        codigos << QString::number(c.cdCentroCusto());
    listCentrosCustoSelecionados = codigos.join(QLatin1Char(','));
}

#include "moc_CdReceber.cpp"
