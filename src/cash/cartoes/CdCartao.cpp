/*
 * Drives the card brand register: a list page, a data page and a page of rates per instalment that
 * stays hidden until one of two buttons opens it. CarregaCampos copies the chosen list row into
 * the boxes and keeps a snapshot in m_carregado. On save, dadosDaTela reads the boxes back, and
 * Status decides between inserting a new brand and changing the old one against that snapshot.
 * HabilitaCampos also reads Status, so the name opens only once it is Novo. The rate page works
 * the same way with m_taxasCarregadas, which is read again after each save.
 */
#include "cash/cartoes/CdCartao.h"

#include "cash/cartoes/GravacaoCartao.h"
#include "dialogs/telas/CdTelefone.h"
#include "domain/cartao/DAOAdmCartao.h"
#include "domain/cartao/DAOCartao.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/PecasCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "people/pessoas/CidadesEstado.h"
#include "people/pessoas/LeituraPessoa.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Referencias.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/text/CpfCnpj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

namespace C = zv::caixa::cartoes;
using zv::dominio::TDadosCartao;
using zv::dominio::TParcelamentoCartao;

namespace {

// Permission key used twice: for the screen as a whole and again before the instalment rates are
// saved.
const QString TagCartao = QStringLiteral("18");

// The rate column of the per-instalment grid edits a rate as a rate box does.
class DelegadoTaxa : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class picks the editor from the cell's data. The rate rules can only be attached to
    // a line edit, so another kind of editor is returned as it came.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            ligaNumeroAColuna(e, TipoNumero::Taxa, QStringLiteral("tb_TaxaCartaoParcelado"), QStringLiteral("taxa"), 2, 6);
        }
        return w;
    }
    // A rate the box refuses ("12,5O", "1.234") is refused naming the column and never reaches the cell.
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        // A true result means the editor's text has been dealt with, stored or refused. Calling
        // the base class then would write the raw text into the cell after all.
        if (!numeroParaCelula(editor, modelo, indice))
            QStyledItemDelegate::setModelData(editor, modelo, indice);
    }
};

// NULL becomes an empty string and outer blanks are dropped, so a padded "N " still equals "N"
// where flags are compared.
QString textoLista(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// A NULL rate counts as zero, so the rate boxes show a zero value instead of staying blank.
zv::Currency taxaLista(const QVariant& v)
{
    return v.isNull() ? zv::Currency() : zv::Currency::paraQuatroCasas(v.toDouble());
}

// The brands of the list: never the hidden list columns.
const QStringList ColunasOcultas{
    QStringLiteral("dsAtivo"),  QStringLiteral("Ser"),      QStringLiteral("Existir"),  QStringLiteral("Taxa"),
    QStringLiteral("idAdm"),    QStringLiteral("Máquina"),  QStringLiteral("dsStatus"), QStringLiteral("dsVencimento"),
    QStringLiteral("nrTaxa11"), QStringLiteral("nrTaxa12"), QStringLiteral("nrTaxa20"), QStringLiteral("nrTaxa21"),
    QStringLiteral("nrTaxa22"), QStringLiteral("nrTaxa23"), QStringLiteral("nrTaxa24"), QStringLiteral("nrTaxa25"),
    QStringLiteral("nrTaxa13"), QStringLiteral("nrTaxa40"), QStringLiteral("nrTaxa41"), QStringLiteral("Código")};

} // namespace

// The three page builders run first because the later steps use their widgets: ligaSaidas walks
// m_taxas, which montaDados fills, and preencheAdministradoras works on cbxAdm. The list is
// queried last, with the fields already locked and the list page in front.
TFrmCdCartao::TFrmCdCartao(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCdCartao"));
    setWindowTitle(QStringLiteral("Cadastro de Cartões de Crédito"));
    montaLista();
    montaDados();
    montaTaxas();
    ligaSaidas();
    definePermissao(TagCartao);
    defineCampoChave(QStringLiteral("Código"));
    BtnMdImprimir->hide();
    escondePaginaTaxas();
    preencheAdministradoras();
    // An administrator registered in another window shows when this one is activated again.
    registraListaAuxiliar(cbxAdm, [this] { preencheAdministradoras(); });
    {
        // Adding items to an empty combo makes the first one current and emits a change. Signals
        // stay blocked until the index is back at -1, so the screen opens with no state chosen.
        const QSignalBlocker s(CbxEstado);
        CbxEstado->addItems(zv::cadastros::leitura::estados(db()));
        CbxEstado->setCurrentIndex(-1);
    }
    HabilitaCampos(false);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
}

void TFrmCdCartao::montaLista()
{
    // One filter: the beginning of the name.
    CmbConsulta->hide();
    // The label is looked up by its object name, and a missing one is simply skipped.
    if (auto* l = PnlMdConsulta->findChild<QLabel*>(QStringLiteral("Label2")))
        l->hide();
    edtConsulta->setToolTip(QStringLiteral("Digite o início do nome do cartão"));
    // Columns are hidden by title, and the titles are the aliases and column names of the SELECT
    // in MontaConsulta. An alias renamed there must be renamed in ColunasOcultas too, or the
    // column shows up in the list.
    OcultaColunasListadas(ADOQryConsulta, DBGrid1, [] { return ColunasOcultas; });
}

// Creates a rate box, ties it to its Cartao column and adds it to m_taxas. Being in that list is
// what gives the box its exit check, its reset to zero on a new brand and its check before saving,
// so a rate box created any other way would miss all three.
QLineEdit* TFrmCdCartao::campoTaxa(const char* nome)
{
    auto* e = new QLineEdit(TBSheetMdCadastroDados);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(LarguraCaracteres(e, 8));
    // A box's column is its name's digits after "nrTaxa" ("EdtTaxa": nrTaxa); rates up to "99,99".
    const QString digitos = e->objectName().mid(3);
    // Dropping the first three letters turns "Edt11" into "11" and gives nrTaxa11, while "EdtTaxa"
    // leaves "Taxa" and gives plain nrTaxa. The object name therefore decides the column and
    // cannot be changed freely.
    const QString coluna = QStringLiteral("nrTaxa") + (digitos == QLatin1String("Taxa") ? QString() : digitos);
    ligaNumeroAColuna(e, TipoNumero::Taxa, QStringLiteral("Cartao"), coluna, 2, 5);
    m_taxas.append(e);
    return e;
}

// Creates the widgets first, then places them row by row with the running counter linha, then
// marks the mandatory ones and connects the signals. The order of the layout blocks fixes their
// place on the page, so a row added in the middle moves what follows it.
void TFrmCdCartao::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;
    // A tamanho of 0 sets no length here. Those boxes get their limit afterwards, from
    // limitaAColuna or, for the CNPJ, from the input mask.
    const auto campo = [d](const char* nome, int tamanho, int largura) {
        auto* e = new QLineEdit(d);
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        e->setMaximumWidth(LarguraCaracteres(e, largura));
        return e;
    };
    EdtCodigo = campo("EdtCodigo", 10, 10);
    fixaCampo(EdtCodigo);
    EdtNome = campo("EdtNome", 0, 36);
    limitaAColuna(EdtNome, QStringLiteral("Pessoa"), QStringLiteral("nmPessoa"), 35);
    EdtNome->setMaximumWidth(QWIDGETSIZE_MAX);
    // textEdited is emitted for typing only, so the setText inside does not call this handler
    // again. setText moves the cursor to the end, hence the saved position: without it, a letter
    // typed in the middle of a name would throw the cursor past the last one.
    connect(EdtNome, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = EdtNome->cursorPosition();
        EdtNome->setText(t.toUpper());
        EdtNome->setCursorPosition(pos);
    });
    // The box is worded in the negative: checked means the brand is inactive. CarregaCampos and
    // dadosDaTela both turn the meaning round.
    CkbCartao = new QCheckBox(QStringLiteral("Desativar"), d);
    CkbCartao->setObjectName(QStringLiteral("CkbCartao"));
    CkbCartao->setToolTip(QStringLiteral("A empresa não recebe mais com essa bandeira."));

    EdtTaxa = campoTaxa("EdtTaxa");
    Edt11 = campoTaxa("Edt11");
    Edt12 = campoTaxa("Edt12");
    Edt13 = campoTaxa("Edt13");
    Edt20 = campoTaxa("Edt20");
    Edt21 = campoTaxa("Edt21");
    Edt22 = campoTaxa("Edt22");
    Edt23 = campoTaxa("Edt23");
    Edt24 = campoTaxa("Edt24");
    Edt25 = campoTaxa("Edt25");
    Edt40 = campoTaxa("Edt40");
    Edt41 = campoTaxa("Edt41");

    EdtVencimento = campo("EdtVencimento", 2, 5);
    edtVencimentoDebito = campo("edtVencimentoDebito", 2, 5);
    EdtVencto = campo("EdtVencto", 0, 5);
    EdtTEF = campo("EdtTEF", 1, 4);
    EdtMaquina = campo("EdtMaquina", 0, 12);
    limitaAColuna(EdtVencto, QStringLiteral("Cartao"), QStringLiteral("dsVencimento"));
    limitaAColuna(EdtMaquina, QStringLiteral("Cartao"), QStringLiteral("dsMaquina"));
    // These texts are later turned into numbers with toInt, which gives 0 for anything that is not
    // a number.
    for (QLineEdit* e : {EdtVencimento, edtVencimentoDebito, EdtVencto, EdtTEF})
        AplicaFiltro(e, Filtro::SoDigito);

    cbxAdm = new QComboBox(d);
    cbxAdm->setObjectName(QStringLiteral("cbxAdm"));
    cbxAdm->setMinimumWidth(LarguraCaracteres(cbxAdm, 40));
    MskCgc = campo("MskCgc", 0, 20);
    MskCgc->setInputMask(zv::documento::mascaraEntradaCnpj());
    EdtEndereco = campo("EdtEndereco", 40, 42);
    EdtEndereco->setMaximumWidth(QWIDGETSIZE_MAX);
    EdtNumero = campo("EdtNumero", 15, 10);
    CbxEstado = new QComboBox(d);
    CbxEstado->setObjectName(QStringLiteral("CbxEstado"));
    CbxCidade = new QComboBox(d);
    CbxCidade->setObjectName(QStringLiteral("CbxCidade"));
    CbxCidade->setEditable(true);
    CbxCidade->setMinimumWidth(LarguraCaracteres(CbxCidade, 30));
    EdtCdMunicipio = campo("EdtCdMunicipio", 10, 10);
    EdtCdMunicipio->hide();
    // These fields show the administrator's record, not the brand's. They are filled from the list
    // row or by mostraAdministradora, and dadosDaTela does not read them.
    for (QWidget* w : {static_cast<QWidget*>(MskCgc), static_cast<QWidget*>(EdtEndereco), static_cast<QWidget*>(EdtNumero),
                       static_cast<QWidget*>(CbxEstado), static_cast<QWidget*>(CbxCidade)})
        fixaCampo(w);
    // Works on the state, the city and the hidden municipality code as one group, so the three
    // widgets must exist before this line.
    m_cidades = new zv::cadastros::TCidadesEstado(CbxEstado, CbxCidade, EdtCdMunicipio);
    // A city registered in another window shows when this one is activated again.
    registraListaAuxiliar(CbxCidade, [this] { m_cidades->atualiza(); });

    CbxTelefone = new QComboBox(d);
    CbxTelefone->setObjectName(QStringLiteral("CbxTelefone"));
    CbxTelefone->setMinimumWidth(LarguraCaracteres(CbxTelefone, 16));
    EdtRamal = campo("EdtRamal", 4, 6);
    fixaCampo(EdtRamal);
    SBtnTelefone = new QToolButton(d);
    SBtnTelefone->setObjectName(QStringLiteral("SBtnTelefone"));
    SBtnTelefone->setText(QStringLiteral("Cadastro de Telefones"));
    SBtnTelefone->setToolTip(QStringLiteral("Cadastro de Telefones"));
    btnParceladoLoja = BotaoTela(d, "btnParceladoLoja", QStringLiteral("Taxa por parcela"));
    btnParceladoADM = BotaoTela(d, "btnParceladoADM", QStringLiteral("Taxa por parcela"));

    LblTabelaTEF = new QLabel(QStringLiteral("BANESECARD --> 3\nHIPERCARD -----> 4\nREDECARD ------> 5\n"
                                             "CIELO --------------> 6\nAMEX --------------> 7\nTECBAN -----------> 8\n"
                                             "NÃO USA TEF --> 0"),
                              d);
    LblTabelaTEF->setObjectName(QStringLiteral("LblTabelaTEF"));
    LblTabelaTEF->setToolTip(QStringLiteral("Cadastre o nome do cartão exatamente como nesta tabela."));
    EdtTEF->setToolTip(LblTabelaTEF->toolTip());
    EdtNome->setToolTip(LblTabelaTEF->toolTip());

    auto* g = new QGridLayout(d);
    int linha = 0;
    g->addWidget(RotuloCampo(d, "LblCodigo", QStringLiteral("Código"), EdtCodigo), linha, 0);
    g->addWidget(RotuloCampo(d, "LblNome", QStringLiteral("&Nome"), EdtNome), linha, 1, 1, 2);
    ++linha;
    g->addWidget(EdtCodigo, linha, 0);
    g->addWidget(EdtNome, linha, 1, 1, 2);
    g->addWidget(CkbCartao, linha, 3);
    ++linha;
    // The rates by transaction type, each with its caption; the hidden ones keep theirs.
    const struct {
        QLineEdit* campo;
        const char* rotulo;
        const char* texto;
        // Only the two credit rates paid in instalments have a table per instalment; the other
        // rows carry null and get no button.
        QPushButton* botao;
    } taxas[] = {
        {EdtTaxa, "Label10", "10 - Cartão de crédito à vista", nullptr},
        {Edt11, "Label11", "11 - Cartão de créd. parc. pela Loja", btnParceladoLoja},
        {Edt12, "Label12", "12 - Cartão de créd. parc. pela Administradora", btnParceladoADM},
        {Edt13, "Label13", "13 - Pré autorização com cartão de crédito", nullptr},
        {Edt20, "Label20", "20 - Cartão de débito a vista", nullptr},
        {Edt21, "Label21", "21 - Cartão de débito pré-datado", nullptr},
        {Edt22, "Label22", "22 - Cartão de débito parcelado", nullptr},
        {Edt23, "Label23", "23 - Cartão de débito à vista forçada", nullptr},
        {Edt24, "Label24", "24 - Cartão de débito pré-datado forçada", nullptr},
        {Edt25, "Label25", "25 - Cartão de débito pré-datado sem garantia", nullptr},
        {Edt40, "Label40", "40 - CDC", nullptr},
        {Edt41, "Label41", "41 - Consulta CDC", nullptr},
    };
    const int primeiraTaxa = linha;
    QList<std::pair<QLabel*, QLineEdit*>> ocultas; // kept on the form below the page's last row
    for (const auto& t : taxas) {
        QLabel* l = RotuloCampo(d, t.rotulo, QString::fromUtf8(t.texto), t.campo);
        // The other rates keep a hidden box instead of none, because CarregaCampos still loads
        // nrTaxa21 to nrTaxa25 into theirs and dadosDaTela reads them back. Without those boxes,
        // saving a brand would lose the values. A hidden box takes no row here, so the visible
        // ones stay together.
        const bool visivel = t.campo == EdtTaxa || t.campo == Edt11 || t.campo == Edt12 || t.campo == Edt20;
        l->setVisible(visivel);
        t.campo->setVisible(visivel);
        if (!visivel) {
            ocultas.append({l, t.campo});
            continue;
        }
        g->addWidget(l, linha, 0, 1, 2);
        g->addWidget(t.campo, linha, 2);
        if (t.botao)
            g->addWidget(t.botao, linha, 3);
        ++linha;
    }
    // Terms, due day, terminal code and its table, at the right of the rates.
    int direita = primeiraTaxa;
    // Each call takes the next row of the right-hand block, with the caption in column 4 and the
    // box in column 5. It counts in direita, apart from linha, so the two blocks can grow
    // independently.
    const auto aDireita = [&](const char* nome, const QString& texto, QLineEdit* e, const QString& sufixo) {
        g->addWidget(RotuloCampo(d, nome, texto, e), direita, 4);
        auto* h = new QHBoxLayout;
        h->addWidget(e);
        if (!sufixo.isEmpty())
            h->addWidget(new QLabel(sufixo, d));
        h->addStretch();
        g->addLayout(h, direita, 5);
        ++direita;
    };
    aDireita("LblPrazo", QStringLiteral("Prazo (Receb. Crédito)"), EdtVencimento, QStringLiteral("dias"));
    aDireita("LblPrazoDebito", QStringLiteral("Prazo (Receb. débito)"), edtVencimentoDebito, QStringLiteral("dias"));
    aDireita("LblVencto", QStringLiteral("Dia Vencimento"), EdtVencto, {});
    aDireita("LblTEF", QStringLiteral("Código TEF"), EdtTEF, {});
    // The terminal table beside the administrator, below the code it explains.
    linha = std::max(linha, direita);
    // Both blocks start at row 2 and take four rows, so linha is 6 here. The maximum keeps this
    // block below the longer side if one of them gains a row. The table spans two rows, beside the
    // administrator and the heading under it.
    g->addWidget(LblTabelaTEF, linha, 4, 4, 2, Qt::AlignTop);
    EdtMaquina->hide();

    g->addWidget(RotuloCampo(d, "LblAdm", QStringLiteral("Administradora"), cbxAdm), linha, 0);
    g->addWidget(cbxAdm, linha, 1, 1, 3);
    ++linha;
    QLabel* titulo = RotuloTela(QStringLiteral("Dados da Administradora (campos do SPED Fiscal)"), d, true);
    titulo->setObjectName(QStringLiteral("LblDadosAdm"));
    g->addWidget(titulo, linha++, 0, 1, 4);
    g->addWidget(RotuloCampo(d, "LblCnpj", QStringLiteral("CNPJ"), MskCgc), linha, 0);
    g->addWidget(RotuloCampo(d, "LblEndereco", QStringLiteral("Endereço"), EdtEndereco), linha, 1, 1, 2);
    g->addWidget(RotuloCampo(d, "LblNumero", QStringLiteral("Nº"), EdtNumero), linha, 3);
    ++linha;
    g->addWidget(MskCgc, linha, 0);
    g->addWidget(EdtEndereco, linha, 1, 1, 2);
    g->addWidget(EdtNumero, linha, 3);
    ++linha;
    g->addWidget(RotuloCampo(d, "LblEstado", QStringLiteral("Estado"), CbxEstado), linha, 0);
    g->addWidget(RotuloCampo(d, "LblCidade", QStringLiteral("Cidade"), CbxCidade), linha, 1, 1, 2);
    g->addWidget(RotuloCampo(d, "LblTelefone", QStringLiteral("Telefone"), CbxTelefone), linha, 3);
    g->addWidget(RotuloCampo(d, "LblRamal", QStringLiteral("Ramal"), EdtRamal), linha, 4);
    ++linha;
    g->addWidget(CbxEstado, linha, 0);
    g->addWidget(CbxCidade, linha, 1, 1, 2);
    g->addWidget(CbxTelefone, linha, 3);
    g->addWidget(EdtRamal, linha, 4);
    g->addWidget(SBtnTelefone, linha, 5, Qt::AlignLeft);
    // Hidden widgets take no room in a grid layout, so the municipality code, the terminal box and
    // the unused rates can share one row past the visible page. That same row gets the stretch and
    // absorbs the spare height, which keeps the rows above close together.
    g->addWidget(EdtCdMunicipio, linha + 1, 0);
    g->addWidget(EdtMaquina, linha + 1, 3);
    for (const auto& [rotulo, oculto] : ocultas) {
        g->addWidget(rotulo, linha + 1, 1);
        g->addWidget(oculto, linha + 1, 2);
    }
    g->setRowStretch(linha + 1, 1);
    g->setColumnStretch(6, 1);

    for (QWidget* w : {static_cast<QWidget*>(EdtNome), static_cast<QWidget*>(EdtTaxa), static_cast<QWidget*>(Edt11),
                       static_cast<QWidget*>(Edt12), static_cast<QWidget*>(Edt20), static_cast<QWidget*>(EdtVencimento),
                       static_cast<QWidget*>(edtVencimentoDebito), static_cast<QWidget*>(CbxEstado)})
        MarcaObrigatorio(w);
    MarcaRotulosObrigatorios(d);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    // activated is emitted only when the user picks an entry, not by setCurrentIndex. Loading a
    // brand can thus set both combos without starting these handlers, and code that wants the
    // handler's effect has to call it itself, as carregaTelefones does.
    connect(cbxAdm, &QComboBox::activated, this, guardado([this] { cbxAdmChange(); }));
    connect(CbxTelefone, &QComboBox::activated, this, guardado([this] { CbxTelefoneClick(); }));
    connect(SBtnTelefone, &QToolButton::clicked, this, guardado([this] { SBtnTelefoneClick(); }));
    connect(btnParceladoLoja, &QPushButton::clicked, this, guardado([this] { btnParceladoLojaClick(); }));
    connect(btnParceladoADM, &QPushButton::clicked, this, guardado([this] { btnParceladoADMClick(); }));
}

// Builds the rate page with 24 fixed rows, one per instalment. The loops in IniciaGradeTaxas,
// CarregaTaxasParcela and btnSalvarTaxasClick count to the same 24, so the four places must change
// together.
void TFrmCdCartao::montaTaxas()
{
    QWidget* p = TBSheetMdCdRelatorio;
    EdtBandeira = new QLineEdit(p);
    EdtBandeira->setObjectName(QStringLiteral("EdtBandeira"));
    EdtBandeira->setReadOnly(true);
    pintaSomenteLeitura(EdtBandeira);
    StringGrid1 = new QTableWidget(24, 2, p);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Parcela"), QStringLiteral("Taxa")});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setItemDelegateForColumn(1, new DelegadoTaxa(StringGrid1));
    // Room for twelve rows; the other twelve are reached by scrolling.
    StringGrid1->setMinimumHeight(StringGrid1->verticalHeader()->defaultSectionSize() * 12);
    btnSalvarTaxas = BotaoTela(p, "btnSalvarTaxas", QStringLiteral("&Salvar"));
    auto* g = new QGridLayout(p);
    g->addWidget(RotuloCampo(p, "LblBandeira", QStringLiteral("Nome da Bandeira"), EdtBandeira), 0, 0);
    g->addWidget(EdtBandeira, 1, 0);
    g->addWidget(StringGrid1, 2, 0);
    g->addWidget(btnSalvarTaxas, 3, 0, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    // Creates the cell items. CarregaTaxasParcela and the save use the item of each row without
    // testing for null, so this must run before either of them.
    IniciaGradeTaxas();
    connect(btnSalvarTaxas, &QPushButton::clicked, this, zv::guardado(this, [this] { btnSalvarTaxasClick(); }));
}

// Sends the focus events of these boxes to eventFilter. It has to run after montaDados, when
// m_taxas is filled and the boxes exist.
void TFrmCdCartao::ligaSaidas()
{
    for (QLineEdit* e : m_taxas)
        e->installEventFilter(this);
    for (QLineEdit* e : {EdtVencimento, edtVencimentoDebito, EdtVencto, EdtNome})
        e->installEventFilter(this);
}

bool TFrmCdCartao::eventFilter(QObject* alvo, QEvent* e)
{
    // An exit check can show a message or move the focus, which makes another box lose it.
    // m_saindo stays true while a check runs, so such a nested exit is ignored instead of starting
    // a second check inside the first.
    if (e->type() == QEvent::FocusOut && !m_saindo) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        // A message box or a menu taking the focus is no exit.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason) {
            auto* campo = qobject_cast<QLineEdit*>(alvo);
            // A read-only box cannot have been changed by typing, so leaving it needs no check.
            if (campo && !campo->isReadOnly()) {
                QScopedValueRollback<bool> saindo(m_saindo, true);
                // Qt calls this filter from its event loop, where an exception must not escape, so
                // the checks run inside protege. The rollback object resets m_saindo on each way
                // out, even when a check throws.
                zv::protege(this, [&] {
                    if (m_taxas.contains(campo))
                        saidaTaxa(campo);
                    else if (campo == EdtVencimento || campo == edtVencimentoDebito) {
                        // An empty term turns into a visible 0, the same number dadosDaTela would
                        // read from the empty box.
                        if (campo->text().trimmed().isEmpty())
                            campo->setText(QStringLiteral("0"));
                    } else if (campo == EdtNome)
                        EdtNome->setText(EdtNome->text().trimmed());
                    else if (campo == EdtVencto)
                        saidaVencto();
                });
            }
        }
    }
    // The event goes on to the base class whether or not a check ran.
    return TFrmMdCadastro::eventFilter(alvo, e);
}

// Shared by the focus exit, which ignores the result, and by ValidaCampos, which stops the save on
// false. A refused text stays as typed; an accepted one is parsed and written back in the standard
// format.
bool TFrmCdCartao::saidaTaxa(QLineEdit* campo)
{
    if (!ConfereValorCampo(campo))
        return false;
    mostraValor(campo, valorDoCampo(campo));
    return true;
}

void TFrmCdCartao::saidaVencto()
{
    const QString dia = EdtVencto->text().trimmed();
    if (CkbCartao->isChecked() && (dia.isEmpty() || dia.toInt() == 0)) {
        zv::mensagens().avisa(QStringLiteral("Digite o dia de vencimento do cartão"));
        EdtVencto->setFocus();
    }
}

// --- The list ---

void TFrmCdCartao::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    Q_UNUSED(campoFiltro);
    // The left joins keep a brand in the list when its administrator, CNPJ or address is missing;
    // those columns come back NULL and show as empty text. CarregaCampos reads the row by these
    // aliases, so a renamed one must be changed there as well.
    QString sql = QStringLiteral(
        "SELECT P.cdPessoa AS \"Código\", P.nmPessoa AS \"Cartão\", P.dsAtivo, P.Ser, P.Existir, C.nrTaxa AS \"Taxa\", "
        "C.nrPrazo AS \"Dias_Prazo\", C.nrPrazoDebito AS \"Dias_Prazo_Debito\", C.idAdm, C.dsMaquina AS \"Máquina\", "
        "C.cdRede AS \"Codigo_TEF\", C.dsStatus, C.dsVencimento, C.nrTaxa11, C.nrTaxa12, C.nrTaxa20, C.nrTaxa21, "
        "C.nrTaxa22, C.nrTaxa23, C.nrTaxa24, C.nrTaxa25, C.nrTaxa13, C.nrTaxa40, C.nrTaxa41, J.CGC AS \"CNPJ\", E.nmLogradouro AS \"Endereço\", "
        "E.dsComplemento AS \"Complemento\", E.dsBairro AS \"Bairro\", E.dsCidade AS \"Cidade\", E.dsCep AS \"CEP\", "
        "E.nrNumero AS \"nrNumero\", E.dsUf AS \"Estado\" "
        "FROM Pessoa P INNER JOIN Cartao C ON C.cdPessoa = P.cdPessoa "
        "LEFT JOIN admCartao A ON A.cdPessoa = C.idAdm "
        "LEFT JOIN P_Juridica J ON J.cdPessoa = A.cdPessoa "
        "LEFT JOIN Endereco E ON E.cdPessoa = A.cdPessoa "
        "WHERE P.Ser = 'T' AND P.Existir = 'J'");
    const QString filtro = texto.trimmed();
    const auto nome = zv::db::filtroTexto(QStringLiteral("P.nmPessoa"), QStringLiteral("NOME"), filtro,
                                          zv::db::Busca::PadraoComecaCom);
    if (!filtro.isEmpty())
        sql += QStringLiteral(" AND ") + nome.sql;
    // The code breaks ties, so two brands with the same name keep the same order from one query to
    // the next.
    sql += QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    consulta.prepara(sql);
    // The NOME placeholder is in the SQL only when a filter was typed, so the value is bound under
    // the same condition, and after prepara, which sets the statement it belongs to.
    if (!filtro.isEmpty())
        nome.vincula(consulta);
}

// --- Showing a brand ---

void TFrmCdCartao::LimpaCampos()
{
    // The city combo is editable and can hold text that is no entry, so its text is cleared
    // separately. CbxTelefone and m_telefones are matched by position and have to be emptied
    // together.
    TFrmMdCadastro::LimpaCampos();
    CbxCidade->setEditText({});
    CbxTelefone->clear();
    m_telefones.clear();
}

// Fills the boxes from the current list row; only the phones are read from the database here. The
// snapshot is taken at the end because dadosDaTela reads the boxes filled before it.
void TFrmCdCartao::CarregaCampos()
{
    // The aliases contain accents, as in "Código", so the literal has to be decoded as UTF-8 to
    // match the column name.
    const auto v = [this](const char* coluna) { return valorAtual(QString::fromUtf8(coluna)); };
    EdtCodigo->setText(textoLista(v("Código")));
    EdtNome->setText(textoLista(v("Cartão")));
    EdtTEF->setText(textoLista(v("Codigo_TEF")));
    MskCgc->setText(textoLista(v("CNPJ")));
    EdtVencimento->setText(textoLista(v("Dias_Prazo")));
    edtVencimentoDebito->setText(textoLista(v("Dias_Prazo_Debito")));
    EdtVencto->setText(textoLista(v("dsVencimento")));
    EdtEndereco->setText(textoLista(v("Endereço")));
    EdtNumero->setText(textoLista(v("nrNumero")));
    EdtMaquina->setText(textoLista(v("Máquina")));
    mostraValor(EdtTaxa, taxaLista(v("Taxa")));
    const std::pair<QLineEdit*, const char*> taxas[] = {{Edt11, "nrTaxa11"}, {Edt12, "nrTaxa12"}, {Edt20, "nrTaxa20"},
                                                        {Edt21, "nrTaxa21"}, {Edt22, "nrTaxa22"}, {Edt23, "nrTaxa23"},
                                                        {Edt24, "nrTaxa24"}, {Edt25, "nrTaxa25"}};
    for (const auto& [campo, coluna] : taxas)
        mostraValor(campo, taxaLista(v(coluna)));
    // Not loaded: a change writes 0 to them.
    for (QLineEdit* e : {Edt13, Edt40, Edt41})
        mostraValor(e, zv::Currency());
    // Only a stored "N" checks the box; another value, NULL included, shows the brand as active.
    CkbCartao->setChecked(textoLista(v("dsAtivo")) == QLatin1String("N"));
    const int adm = v("idAdm").toInt();
    // Selected with signals blocked, and the address comes from the joined columns of the list
    // row. mostraAdministradora is for a choice made by the user, since it queries the database
    // again.
    selecionaAdministradora(adm);
    mostraEstadoCidade(textoLista(v("Estado")), textoLista(v("Cidade")));
    carregaTelefones(adm);
    // The copy a change compares with. Pre-authorisation and consumer credit are not shown and a
    // change writes them 0, as it always did.
    m_carregado = {C::cartaoDaLista(registroAtual()), dadosDaTela()};
    // dadosDaTela leaves these three rates at zero. If the brand has 1,50 stored in nrTaxa40,
    // mostrado is set to 1,50 as well, so the zero built at save time differs from the snapshot
    // and is seen as a change.
    for (auto taxa : {&TDadosCartao::nrTaxa13, &TDadosCartao::nrTaxa40, &TDadosCartao::nrTaxa41})
        m_carregado.mostrado.*taxa = m_carregado.lido.*taxa;
}

// A state that is empty or not in the combo leaves the state blank, shows the city as plain text
// and clears the municipality code, so no code of an earlier city remains. A known state is handed
// to m_cidades.
void TFrmCdCartao::mostraEstadoCidade(const QString& uf, const QString& cidade)
{
    const int i = CbxEstado->findText(uf);
    if (uf.isEmpty() || i < 0) {
        // Blocked so that clearing the state is not taken for a choice made by the user.
        const QSignalBlocker s(CbxEstado);
        CbxEstado->setCurrentIndex(-1);
        CbxCidade->clear();
        CbxCidade->setEditText(cidade);
        EdtCdMunicipio->clear();
        return;
    }
    m_cidades->mostra(uf, cidade);
}

// Replaces the phone list with that of the given person. A code of 0 or less means nobody is
// chosen and leaves phones and extension empty.
void TFrmCdCartao::carregaTelefones(int cdPessoa)
{
    CbxTelefone->clear();
    m_telefones.clear();
    EdtRamal->clear();
    if (cdPessoa <= 0)
        return;
    for (const auto& t : zv::cadastros::leitura::telefones(db(), cdPessoa)) {
        const QString numero = t.nmTelefone.trimmed();
        // A blank or repeated number is left out of both the combo and m_telefones. Skipping it in
        // only one would shift the positions and show the extension of another phone.
        if (numero.isEmpty() || CbxTelefone->findText(numero) >= 0)
            continue;
        CbxTelefone->addItem(numero);
        m_telefones.append({numero, t.dsRamal.trimmed()});
    }
    if (CbxTelefone->count() > 0) {
        // setCurrentIndex does not emit activated, so the handler is called by hand to show the
        // first phone's extension.
        CbxTelefone->setCurrentIndex(0);
        CbxTelefoneClick();
    }
}

// Uses the combo's position as index into m_telefones; with no phone chosen the extension is
// emptied.
void TFrmCdCartao::CbxTelefoneClick()
{
    const int i = CbxTelefone->currentIndex();
    EdtRamal->setText(i >= 0 && i < m_telefones.size() ? m_telefones.at(i).second : QString());
}

// Rebuilds the combo and keeps the choice. An entry reads as name, bar and code and carries the
// code as its data, so administrators with the same name can be told apart and the text never has
// to be parsed.
void TFrmCdCartao::preencheAdministradoras()
{
    const QSignalBlocker s(cbxAdm);
    // Read before clear, which would lose it. The choice is found again by code because new
    // entries can shift its position; a code no longer listed leaves the combo blank.
    const int escolhida = administradoraEscolhida();
    cbxAdm->clear();
    // Inactive administrators too: a brand keeps showing the one it names.
    for (const auto& a : TDAOAdmCartao::administradoras(db()))
        cbxAdm->addItem(a.nmPessoa.trimmed() + QStringLiteral(" | ") + QString::number(a.cdPessoa), a.cdPessoa);
    cbxAdm->setCurrentIndex(escolhida > 0 ? cbxAdm->findData(escolhida) : -1);
}

// A code that is 0 or not listed leaves nothing selected, and ValidaCampos then refuses to save
// until an administrator is picked.
void TFrmCdCartao::selecionaAdministradora(int codigo)
{
    const QSignalBlocker s(cbxAdm);
    cbxAdm->setCurrentIndex(codigo > 0 ? cbxAdm->findData(codigo) : -1);
}

// Returns 0 when nothing is selected; callers treat 0 or less as no administrator.
int TFrmCdCartao::administradoraEscolhida() const
{
    return cbxAdm->currentIndex() < 0 ? 0 : cbxAdm->currentData().toInt();
}

void TFrmCdCartao::cbxAdmChange()
{
    const int adm = administradoraEscolhida();
    if (adm <= 0) {
        EdtCdMunicipio->clear();
        return;
    }
    mostraAdministradora(adm);
}

// Shows the record of an administrator just picked. Without an address record the boxes are
// emptied, so data of the previous administrator does not stay on the page, and the phones are
// still read because they are looked up by code alone.
void TFrmCdCartao::mostraAdministradora(int codigo)
{
    const auto e = TDAOAdmCartao::endereco(db(), codigo);
    EdtEndereco->setText(e ? e->nmLogradouro : QString());
    EdtNumero->setText(e ? e->nrNumero : QString());
    MskCgc->setText(e ? e->CGC : QString());
    mostraEstadoCidade(e ? e->dsUf : QString(), e ? e->dsCidade : QString());
    carregaTelefones(codigo);
}

void TFrmCdCartao::CbxEstadoChange() { m_cidades->estadoMudou(); }

// Needs a brand that already has a code. The code and name are handed over before the phone window
// opens.
void TFrmCdCartao::SBtnTelefoneClick()
{
    if (codigoMostrado() <= 0)
        return;
    TFrmCdTelefone::FormQueChamamouC(EdtCodigo->text());
    TFrmCdTelefone::FormQueChamamouN(EdtNome->text());
    TFrmCdTelefone::abre(this);
}

// An empty or non-numeric box gives 0, which callers read as no saved brand on the page.
int TFrmCdCartao::codigoMostrado() const { return EdtCodigo->text().trimmed().toInt(); }

// --- States and pages ---

void TFrmCdCartao::FormActivate()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta) {
        // Clearing a box with text emits a text change, while clearing an empty one emits nothing.
        // The list is therefore queried directly only in the empty case.
        if (!edtConsulta->text().isEmpty())
            edtConsulta->clear();
        else
            AtualizaConsulta();
        for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdCancelar})
            b->setEnabled(false);
        return;
    }
    // Back from the phone registry: the brand's own phones.
    if (pagina == TBSheetMdCadastroDados && !editando())
        carregaTelefones(codigoMostrado());
}

void TFrmCdCartao::DBGrid1DblClick()
{
    if (!temRegistroAtual())
        return;
    // The record must be loaded before HabilitaCampos runs: the instalment rate buttons are
    // enabled only if EdtCodigo already holds a code above 0.
    CarregaRegistro();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    HabilitaCampos(false);
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
}

void TFrmCdCartao::Help1Click() { AbreAjuda(27); }

// The tab is hidden, not removed, so indexOf still finds it when abreTaxasParcela wants to show it
// again.
void TFrmCdCartao::escondePaginaTaxas()
{
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
}

// Keeps buttons and Status in step with the page in front. Leaving the rate page for another one
// hides its tab again, so it can only be reopened through the rate buttons, which load the right
// table first.
void TFrmCdCartao::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCdRelatorio) {
        TFrmMdCadastro::PgCtrolMdCadastroChange();
        return;
    }
    escondePaginaTaxas();
    if (pagina == TBSheetMdCadastroConsulta) {
        TFrmMdCadastro::PgCtrolMdCadastroChange();
        edtConsulta->setVisible(true);
        // Done after the base class call, so these buttons end up disabled whatever state it gave
        // them.
        for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdCancelar, BtnMdExcluir})
            b->setEnabled(false);
        return;
    }
    // The data page: a record being typed stays as it is.
    if (editando()) {
        TFrmMdCadastro::PgCtrolMdCadastroChange();
        return;
    }
    // Reached only when nothing is being edited, so resetting Status cannot throw away a record
    // being typed.
    Status = Padrao;
    TFrmMdCadastro::PgCtrolMdCadastroChange();
    TrataBotoesPadrao(this, Padrao);
}

// The base class opens or locks the fields as a group, and the lines after it make the exceptions,
// so it must be called first. While editing, the phones and rate buttons are disabled; while
// browsing they open, the rate buttons only for a brand with a code.
void TFrmCdCartao::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    // The name is typed on a new brand only.
    travaTexto(EdtNome, !(habilita && Status == Novo));
    EdtNome->setEnabled(habilita && Status == Novo);
    // The due day is never locked.
    travaTexto(EdtVencto, false);
    EdtVencto->setReadOnly(false);
    // The phones belong to the phone registry: reachable while browsing only.
    CbxTelefone->setEnabled(!habilita);
    SBtnTelefone->setEnabled(!habilita);
    // The rate tables belong to a saved brand.
    const bool taxas = !habilita && codigoMostrado() > 0;
    // A table of rates is stored under the brand's code, and a new brand has none until it is
    // saved.
    btnParceladoLoja->setEnabled(taxas);
    btnParceladoADM->setEnabled(taxas);
}

void TFrmCdCartao::BtnMdNovoClick()
{
    TFrmMdCadastro::BtnMdNovoClick();
    // The base class decides whether a new record begins. If Status did not become Novo, the
    // fields must keep the brand they show.
    if (Status != Novo)
        return;
    CbxTelefone->clear();
    m_telefones.clear();
    // Zeros instead of blanks, so the numeric boxes start with the value that would be saved if
    // the user left them alone.
    for (QLineEdit* e : {EdtTEF, EdtVencimento, edtVencimentoDebito})
        e->setText(QStringLiteral("0"));
    MskCgc->clear();
    for (QLineEdit* e : m_taxas)
        mostraValor(e, zv::Currency());
    EdtVencto->clear();
    // Opens the name directly, so it does not matter whether HabilitaCampos ran before or after
    // Status became Novo. setFocus needs the box enabled to take effect.
    EdtNome->setEnabled(true);
    travaTexto(EdtNome, false);
    EdtNome->setFocus();
}

void TFrmCdCartao::BtnMdAlterarClick()
{
    TFrmMdCadastro::BtnMdAlterarClick();
    // The name is locked during a change, so the focus goes to a rate. If the base class refused
    // the change, it stays where it was.
    if (Status == Alterar)
        Edt20->setFocus();
}

void TFrmCdCartao::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    // Locks the fields again and, through the code now on the page, decides anew whether the rate
    // buttons are available.
    HabilitaCampos(false);
}

// --- Save ---

bool TFrmCdCartao::ValidaCampos()
{
    // The checks run from the administrator through the mandatory fields and rates to the CNPJ and
    // stop at the first failure, so the user gets one message at a time.
    if (administradoraEscolhida() <= 0) {
        zv::mensagens().avisa(QStringLiteral("Obrigatório selecionar a adminstradora do cartão."));
        return false;
    }
    if (!TFrmMdCadastro::ValidaCampos())
        return false;
    // Repeats the exit check on each rate, hidden ones included, because a box may reach the save
    // without having lost the focus. It also leaves the texts in standard format for dadosDaTela.
    for (QLineEdit* e : m_taxas)
        if (!saidaTaxa(e))
            return false;
    if (EdtTEF->text().trimmed().isEmpty())
        EdtTEF->setText(QStringLiteral("0"));
    if (!C::cnpjConfere(MskCgc->text())) {
        zv::mensagens().avisa(QStringLiteral("CNPJ inválido redigite corretamente ou deixe em branco!"));
        MskCgc->clear();
        MskCgc->setFocus();
        return false;
    }
    return true;
}

// Builds the record from the boxes alone. It serves both for the snapshot in CarregaCampos and for
// the save, so a box nobody touched gives the same value both times and does not count as a
// change. For a new brand cdPessoa is 0.
TDadosCartao TFrmCdCartao::dadosDaTela() const
{
    const auto taxa = [](const QLineEdit* e) { return valorDoCampo(e); };
    TDadosCartao c;
    c.cdPessoa = codigoMostrado();
    c.nmPessoa = EdtNome->text().trimmed().toUpper();
    // Negated because the box means deactivate. Checked gives ativo false here and dsStatus "S"
    // further down; both come from the same box and cannot contradict each other.
    c.ativo = !CkbCartao->isChecked();
    c.dtCadastro = QDate::currentDate();
    c.nrTaxa = taxa(EdtTaxa);
    c.nrTaxa11 = taxa(Edt11);
    c.nrTaxa12 = taxa(Edt12);
    c.nrTaxa20 = taxa(Edt20);
    c.nrTaxa21 = taxa(Edt21);
    c.nrTaxa22 = taxa(Edt22);
    c.nrTaxa23 = taxa(Edt23);
    c.nrTaxa24 = taxa(Edt24);
    c.nrTaxa25 = taxa(Edt25);
    // Pre-authorisation and consumer credit are not offered: always 0.
    c.nrPrazo = EdtVencimento->text().trimmed().toInt();
    c.nrPrazoDebito = edtVencimentoDebito->text().trimmed().toInt();
    c.dsVencimento = EdtVencto->text().trimmed();
    c.dsMaquina = EdtMaquina->text();
    c.cdRede = EdtTEF->text().trimmed().toInt();
    c.dsStatus = CkbCartao->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    c.idAdm = administradoraEscolhida();
    return c;
}

// Inserts or changes according to Status and returns the brand's code. A failed write leaves as an
// exception before the success message.
QVariant TFrmCdCartao::Salva()
{
    TDadosCartao c = dadosDaTela();
    // Set before the write, so BtnMdSalvarClick can tell a write that threw from a save that
    // validation stopped earlier.
    m_tentouGravar = true;
    if (Status == Novo) {
        const int codigo = C::incluiCartao(c);
        // From here codigoMostrado returns the new code, so the page counts as showing a saved
        // brand.
        EdtCodigo->setText(QString::number(codigo));
        zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
        EdtNome->setEnabled(false);
        travaTexto(EdtNome, true);
        return codigo;
    }
    // Receives both the snapshot from when the brand was loaded and the new values, so m_carregado
    // must belong to the brand on the page.
    C::alteraCartao(m_carregado, c);
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    return c.cdPessoa;
}

void TFrmCdCartao::BtnMdSalvarClick()
{
    // Cleared on each attempt. When validation refuses, the flag stays false and the user goes on
    // typing; when the write fails, it is true while the screen is still editing, and the edit is
    // cancelled.
    m_tentouGravar = false;
    TFrmMdCadastro::BtnMdSalvarClick();
    // A write that failed still ends the edit: the page shows the listed brand again.
    if (m_tentouGravar && editando())
        BtnMdCancelarClick();
}

// Picks the message by what was being attempted: deletion first, then Status to tell an insert
// from a change. Status must still hold its value from the attempt when this runs.
void TFrmCdCartao::MostraFalha(bool exclusao, const std::exception& erro)
{
    // A launch that another station wrote for the brand after the look before the question.
    const auto* uso = dynamic_cast<const zv::db::RegistroEmUso*>(&erro);
    // uso is null for other kinds of exception, so it is tested before it is used. Only a
    // reference from Lancto gets the specific message; the rest fall through to the general one.
    if (exclusao && uso && uso->em(QStringLiteral("Lancto")))
        zv::mensagens().avisa(QStringLiteral("Este cartão está vinculado a um ou mais lançamento, portanto, não poderá ser excluído!"));
    else if (exclusao)
        zv::mensagens().avisa(QStringLiteral("Você não pode excluir este cartão de crédito!"));
    else if (Status == Novo)
        zv::mensagens().avisa(QStringLiteral("Não foi possivel salvar os dados!"));
    else
        zv::mensagens().avisa(QStringLiteral("Não foi possivel alterar os dados!"));
}

// --- Delete ---


bool TFrmCdCartao::Exclui()
{
    // The code comes from the list row, not from EdtCodigo, which may still show another brand. No
    // row gives 0 and nothing is deleted.
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    if (codigo <= 0)
        return false;
    // Asked before the confirmation, so the user is not asked to confirm a deletion that is then
    // refused.
    const QString motivo = C::motivoNaoExcluiCartao(codigo);
    if (!motivo.isEmpty()) {
        zv::mensagens().avisa(motivo);
        return false;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Confirma a exclusão deste cartão de crédito?")))
        return false;
    // Only a stale copy is handled here, and it returns true as a finished deletion does. Other
    // exceptions pass on to the caller.
    try {
        C::excluiCartao(codigo, valorAtual(QStringLiteral("Cartão")).toString());
    } catch (const zv::db::CopiaVencida& e) {
        // Deleted by another station since the list was read: said so, and listed again.
        zv::mensagens().avisa(e.mensagem());
        return true;
    }
    zv::mensagens().informa(QStringLiteral("Cartão de crédito excluído com sucesso!"));
    return true;
}

// --- Per-instalment rates ---

void TFrmCdCartao::abreTaxasParcela(TParcelamentoCartao tabela)
{
    // The rates are saved under the brand's code, so the page opens only for a brand that has one
    // and is not being edited.
    if (codigoMostrado() <= 0 || editando())
        return;
    const int i = PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio);
    PgCtrolMdCadastro->setTabText(i, tabela == TParcelamentoCartao::Loja ? QStringLiteral("Taxas Parcelamento Pela Loja")
                                                                         : QStringLiteral("Taxas Parcelamento Pela Administradora"));
    PgCtrolMdCadastro->setTabVisible(i, true);
    // Must be set before CarregaTaxasParcela, which reads it to know which of the two tables to
    // load.
    tipoParcelamento = int(tabela);
    EdtBandeira->setText(EdtNome->text());
    // Puts zeros in the rows first, so a table with fewer rows than the grid does not leave rates
    // of the previous brand in the rest.
    IniciaGradeTaxas();
    CarregaTaxasParcela();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCdRelatorio);
}

// Fills row 0 with instalment 1 and so on up to row 23 with 24, each with a zero rate. The table
// owns its items and deletes the old one when setItem replaces it, so this can run each time the
// page opens.
void TFrmCdCartao::IniciaGradeTaxas()
{
    for (int linha = 0; linha < 24; ++linha) {
        auto* parcela = new QTableWidgetItem(QString::number(linha + 1));
        // Without the editable flag the instalment number cannot be typed over, which matters
        // because the row position stands for the instalment.
        parcela->setFlags(Qt::ItemIsEnabled);
        parcela->setTextAlignment(Qt::AlignCenter);
        StringGrid1->setItem(linha, 0, parcela);
        auto* taxa = new QTableWidgetItem(C::formataTaxa(zv::Currency()));
        taxa->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringGrid1->setItem(linha, 1, taxa);
    }
}

// Loads the table chosen in tipoParcelamento and keeps it as the copy the next save is compared
// with. The loop stops at the shorter of grid and result; later rows keep their text.
void TFrmCdCartao::CarregaTaxasParcela()
{
    m_taxasCarregadas = C::carregaTaxas(codigoMostrado(), static_cast<TParcelamentoCartao>(tipoParcelamento));
    for (int linha = 0; linha < 24 && linha < m_taxasCarregadas.celulas.size(); ++linha)
        StringGrid1->item(linha, 1)->setText(m_taxasCarregadas.celulas.at(linha));
}

void TFrmCdCartao::btnSalvarTaxasClick()
{
    const int codigo = codigoMostrado();
    if (codigo <= 0)
        return;
    // Changing rates is changing the brand.
    if (VerificaPermissao(TagCartao, QStringLiteral("A")) != QLatin1String("S"))
        return;
    StringGrid1->setCurrentItem(nullptr); // an open editor hands its text to the grid first
    QStringList celulas;
    // The cells are checked in full before anything is written, so a bad rate in instalment 20
    // does not leave the first 19 saved.
    for (int linha = 0; linha < 24; ++linha) {
        QTableWidgetItem* celula = StringGrid1->item(linha, 1);
        // A cell that is no rate is refused naming its instalment, never saved as 0.
        try {
            // Called only for its check: the parsed number is dropped and the cell's text is what
            // goes to the save.
            zv::numeroDigitado(celula->text(), QStringLiteral("Taxa da parcela %1").arg(linha + 1), {2, false});
        } catch (const zv::Erro& e) {
            zv::mensagens().avisa(e.mensagem());
            StringGrid1->setCurrentItem(celula);
            return;
        }
        celulas << celula->text();
    }
    try {
        // Takes the loaded copy as well as the new texts, which is how a change made meanwhile at
        // another station comes to light.
        C::gravaTaxasCartao(m_taxasCarregadas, celulas, EdtNome->text());
    } catch (const zv::db::CopiaVencida& e) {
        // Another station changed the same rates or deleted the brand: said, and the grid shows what is stored.
        zv::mensagens().avisa(e.mensagem());
        // The rates typed here are discarded, and the fresh copy lets the next save start from
        // what is stored.
        CarregaTaxasParcela();
        return;
    } catch (const std::exception& e) {
        // After another failure the grid is not reloaded, so the typed rates stay and the user can
        // try again; the detail goes to the error log and the message remains general.
        RegistraErro(QStringLiteral("TFrmCdCartao.btnSalvarTaxasClick"), zv::detalheDe(e));
        zv::mensagens().avisa(QStringLiteral("Não foi possivel salvar os dados!"));
        return;
    }
    // Reading back renews m_taxasCarregadas. Without it, a second save on the same page would be
    // compared with the rates from before the first one.
    CarregaTaxasParcela();
    zv::mensagens().informa(QStringLiteral("Tabela salva com sucesso."));
}

#include "moc_CdCartao.cpp"
