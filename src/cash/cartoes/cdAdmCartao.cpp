/*
 * Runs the registry of card administrators: a list filtered by name and a data page to show, type,
 * save and delete one. The base form drives the buttons and calls the overrides here;
 * CarregaCampos fills the boxes and keeps the loaded copy in m_carregada, dadosDaTela reads the
 * boxes back, and Salva hands both to the card writes. Status decides between insert and change,
 * and also whether the phone boxes are typed or just shown. m_telefones runs parallel to the items
 * of CbxTelefone, so the two have to be filled and cleared together. m_cidades ties state, city
 * and the hidden municipality code.
 */
#include "cash/cartoes/cdAdmCartao.h"

#include "cash/cartoes/GravacaoCartao.h"
#include "dialogs/telas/CdTelefone.h"
#include "domain/cartao/DAOCartao.h"
#include "domain/pessoas/DAOPessoa.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/PecasCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/FuncoesRede.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "people/pessoas/CidadesEstado.h"
#include "people/pessoas/LeituraPessoa.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Referencias.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/text/CpfCnpj.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace C = zv::caixa::cartoes;
using zv::dominio::TDadosAdmCartao;

namespace {

const QString TagAdm = QStringLiteral("18");

QString textoAdm(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

// In the same order as the columns selected in MontaConsulta, so a column added there needs its
// title at the same position here. The 18th, for instance, is nrNumero in the query and "Número"
// here.
const QStringList TitulosAdm{
    QStringLiteral("Código"),   QStringLiteral("dsTipoRecebimento"), QStringLiteral("Nome"),       QStringLiteral("dsEmail"),
    QStringLiteral("Ser"),      QStringLiteral("Existir"),           QStringLiteral("dtCadastro"), QStringLiteral("dsHomePage"),
    QStringLiteral("dsUsuario"), QStringLiteral("dtAlteracao"),      QStringLiteral("DsAtivo"),    QStringLiteral("dsMemo"),
    QStringLiteral("Endereço"), QStringLiteral("Complemento"),       QStringLiteral("Bairro"),     QStringLiteral("Cidade"),
    QStringLiteral("CEP"),      QStringLiteral("Número"),            QStringLiteral("Estado"),     QStringLiteral("Outro"),
    QStringLiteral("Prioridade"), QStringLiteral("Fone")};

// The list's columns the grid does not show.
const QStringList OcultasAdm{QStringLiteral("dsTipoRecebimento"), QStringLiteral("dsEmail"),    QStringLiteral("Ser"),
                             QStringLiteral("Existir"),           QStringLiteral("dtCadastro"), QStringLiteral("dsHomePage"),
                             QStringLiteral("dsUsuario"),         QStringLiteral("dtAlteracao"), QStringLiteral("DsAtivo"),
                             QStringLiteral("dsMemo"),            QStringLiteral("Complemento"), QStringLiteral("Outro"),
                             QStringLiteral("Fone")};

} // namespace

// Answers a reference to one function object shared by the whole program, so assigning to it
// replaces the postal code lookup for every later call. The default, set on the first call, goes
// to BuscaCEP.
std::function<void(const QString&, TEnderecoCEP&)>& TFrmAdmCartao::buscaCep()
{
    static std::function<void(const QString&, TEnderecoCEP&)> f = [](const QString& cep, TEnderecoCEP& e) { BuscaCEP(cep, e); };
    return f;
}

// The order matters: montaDados creates the boxes that the state list and HabilitaCampos then use,
// and the key column, titles and hidden columns are set before AtualizaConsulta runs the first
// query.
TFrmAdmCartao::TFrmAdmCartao(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmAdmCartao"));
    setWindowTitle(QStringLiteral("Cadastro de Administradoras de Cartões de Crédito"));
    // No print page.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    BtnMdImprimir->hide();
    CmbConsulta->hide();
    if (auto* l = PnlMdConsulta->findChild<QLabel*>(QStringLiteral("Label2")))
        l->hide();
    edtConsulta->setToolTip(QStringLiteral("Digite o início do nome da administradora"));
    LblListados = new QLabel(QStringLiteral("Listados --> 0"), TBSheetMdCadastroConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    if (auto* l = TBSheetMdCadastroConsulta->layout())
        l->addWidget(LblListados);
    // Connected before the first query, so the count is right from the opening on.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this,
            [this] { LblListados->setText(QStringLiteral("Listados --> %1").arg(ADOQryConsulta->rowCount())); });
    OcultaColunasListadas(ADOQryConsulta, DBGrid1, [] { return OcultasAdm; });
    montaDados();
    definePermissao(TagAdm);
    defineCampoChave(QStringLiteral("Código"));
    defineTitulos(TitulosAdm);
    {
        // Adding items to an empty combo selects the first one and signals it. The blocker keeps
        // that from reaching the city list, and index -1 then leaves no state chosen.
        const QSignalBlocker s(CbxEstado);
        CbxEstado->addItems(zv::cadastros::leitura::estados(db()));
        CbxEstado->setCurrentIndex(-1);
    }
    HabilitaCampos(false);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    AtualizaConsulta();
    // The state PgCtrolMdCadastroChange gives the list page, set by hand because the tab widget
    // signals nothing when the page is already the current one.
    for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdCancelar, BtnMdExcluir})
        b->setEnabled(false);
}

void TFrmAdmCartao::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;
    // A tamanho of 0 leaves the length open, for boxes that get it from the column or from an
    // input mask; largura is just the visible width in characters.
    const auto campo = [d](const char* nome, int tamanho, int largura) {
        auto* e = new QLineEdit(d);
        e->setObjectName(QString::fromLatin1(nome));
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        e->setMinimumWidth(LarguraCaracteres(e, largura));
        return e;
    };
    // Uses textEdited, which setText does not emit, so the handler does not call itself. setText
    // sends the cursor to the end, hence the saved position: an "x" typed in the middle of "ABCD"
    // gives "ABXCD" with the cursor still after the X.
    const auto maiusculas = [this](QLineEdit* e) {
        connect(e, &QLineEdit::textEdited, this, [e](const QString& t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
    };
    EdtCodigo = campo("EdtCodigo", 10, 8);
    fixaCampo(EdtCodigo);
    EdtNome = campo("EdtNome", 0, 36);
    limitaAColuna(EdtNome, QStringLiteral("Pessoa"), QStringLiteral("nmPessoa"), 35);
    maiusculas(EdtNome);
    DtCadastro = CampoDataTela(d, "DtCadastro");
    CkbAtivosD = new QCheckBox(QStringLiteral("Ativo"), d);
    CkbAtivosD->setObjectName(QStringLiteral("CkbAtivosD"));
    MskCgc = campo("MskCgc", 0, 20);
    // With a mask, text() also returns the punctuation, so readers of this box pass it through
    // documento::caracteres.
    MskCgc->setInputMask(zv::documento::mascaraEntradaCnpj());
    EdtRazao = campo("EdtRazao", 0, 40);
    limitaAColuna(EdtRazao, QStringLiteral("P_Juridica"), QStringLiteral("nmRazao"), 60);
    maiusculas(EdtRazao);
    // One character, digits only, which keeps the priority between 0 and 9; dadosDaTela reads an
    // empty box as 0.
    edtPrioridade = campo("edtPrioridade", 1, 3);
    AplicaFiltro(edtPrioridade, Filtro::SoDigito);
    edtPrioridade->setToolTip(QStringLiteral("Essa prioridade define a ordenação nas telas em que existir a opção de "
                                             "selecionar uma Administradora de cartão. Quanto menor, mais visível ficará."));
    EdtEndereco = campo("EdtEndereco", 0, 36);
    EdtNumero = campo("EdtNumero", 0, 8);
    EdtComplemento = campo("EdtComplemento", 0, 18);
    EdtBairro = campo("EdtBairro", 0, 18);
    limitaAColuna(EdtEndereco, QStringLiteral("Endereco"), QStringLiteral("nmLogradouro"));
    limitaAColuna(EdtNumero, QStringLiteral("Endereco"), QStringLiteral("nrNumero"));
    limitaAColuna(EdtComplemento, QStringLiteral("Endereco"), QStringLiteral("dsComplemento"));
    limitaAColuna(EdtBairro, QStringLiteral("Endereco"), QStringLiteral("dsBairro"), 20);
    EdtCep = campo("EdtCep", 0, 11);
    // The separators are part of text() even when nothing was typed, so an isEmpty test on it
    // would not notice a blank CEP; the code takes the digits first.
    EdtCep->setInputMask(QStringLiteral("99.999-999;_"));
    SpdBtnCEP = new QToolButton(d);
    SpdBtnCEP->setObjectName(QStringLiteral("SpdBtnCEP"));
    SpdBtnCEP->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    SpdBtnCEP->setToolTip(QStringLiteral("Retorna o endereço referente ao CEP informado. É necessário conexão com a internet."));
    CbxEstado = new QComboBox(d);
    CbxEstado->setObjectName(QStringLiteral("CbxEstado"));
    CbxCidade = new QComboBox(d);
    CbxCidade->setObjectName(QStringLiteral("CbxCidade"));
    // Editable, so the text can differ from the selected item; ValidaCampos settles the
    // municipality code again when it does.
    CbxCidade->setEditable(true);
    CbxCidade->setMinimumWidth(LarguraCaracteres(CbxCidade, 28));
    limitaAColuna(CbxCidade, QStringLiteral("Endereco"), QStringLiteral("dsCidade"));
    EdtCdMunicipio = campo("EdtCdMunicipio", 0, 8);
    limitaAColuna(EdtCdMunicipio, QStringLiteral("Endereco"), QStringLiteral("cdMunicipio"));
    // Never shown, yet required: ValidaCampos refuses to save while this code is empty.
    EdtCdMunicipio->hide();
    // Needs the two combos and the code box, so it comes after all three are created.
    m_cidades = new zv::cadastros::TCidadesEstado(CbxEstado, CbxCidade, EdtCdMunicipio);
    // A city registered in another window shows when this one is activated again.
    registraListaAuxiliar(CbxCidade, [this] { m_cidades->atualiza(); });
    CbxTelefone = new QComboBox(d);
    CbxTelefone->setObjectName(QStringLiteral("CbxTelefone"));
    CbxTelefone->setMinimumWidth(LarguraCaracteres(CbxTelefone, 16));
    EdtRamal = campo("EdtRamal", 0, 5);
    EdtTipoTel = campo("EdtTipoTel", 0, 12);
    limitaAColuna(EdtRamal, QStringLiteral("Telefone"), QStringLiteral("dsRamal"));
    limitaAColuna(EdtTipoTel, QStringLiteral("Telefone"), QStringLiteral("dsTelefone"));
    SBtnTelefone = new QToolButton(d);
    SBtnTelefone->setObjectName(QStringLiteral("SBtnTelefone"));
    SBtnTelefone->setText(QStringLiteral("..."));
    SBtnTelefone->setToolTip(QStringLiteral("Click aqui para cadastrar os telefones deste cliente"));
    EdtEmail = campo("EdtEmail", 0, 30);
    limitaAColuna(EdtEmail, QStringLiteral("Pessoa"), QStringLiteral("dsEmail"));
    // The same handling as the upper-case boxes, in lower case, matching what dadosDaTela stores.
    connect(EdtEmail, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = EdtEmail->cursorPosition();
        EdtEmail->setText(t.toLower());
        EdtEmail->setCursorPosition(pos);
    });
    EdtHomePage = campo("EdtHomePage", 0, 30);
    limitaAColuna(EdtHomePage, QStringLiteral("Pessoa"), QStringLiteral("dsHomePage"));
    MmCliente = new QPlainTextEdit(d);
    MmCliente->setObjectName(QStringLiteral("MmCliente"));
    // Tab goes on to the next field instead of being typed into the notes.
    MmCliente->setTabChangesFocus(true);
    MmCliente->setMaximumHeight(MmCliente->fontMetrics().lineSpacing() * 4 + 12);

    auto* g = new QGridLayout(d);
    // Each call takes two grid rows, the label on linha and the box on linha + 1. With row 2,
    // column 1 and span 3, the label lies on row 2 and the box on row 3, both over columns 1 to 3.
    // Widgets added without a label therefore go to the odd rows.
    const auto rotulo = [&](const char* nome, const QString& texto, QWidget* w, int linha, int coluna, int colunas = 1) {
        g->addWidget(RotuloCampo(d, nome, texto, w), linha, coluna, 1, colunas);
        g->addWidget(w, linha + 1, coluna, 1, colunas);
    };
    rotulo("LblCodigo", QStringLiteral("Código"), EdtCodigo, 0, 0);
    rotulo("LblNome", QStringLiteral("&Nome"), EdtNome, 0, 1, 3);
    rotulo("LblCadastro", QStringLiteral("Cadastrado em"), DtCadastro, 0, 4);
    g->addWidget(CkbAtivosD, 1, 5);
    rotulo("LblCnpj", QStringLiteral("CNPJ"), MskCgc, 2, 0);
    rotulo("LblRazao", QStringLiteral("Razão Social"), EdtRazao, 2, 1, 3);
    rotulo("LblPrioridade", QStringLiteral("Prioridade na venda"), edtPrioridade, 2, 4);
    g->addWidget(new QLabel(QStringLiteral("Entre 0 e 9"), d), 3, 5);
    rotulo("LblEndereco", QStringLiteral("Endereço"), EdtEndereco, 4, 0, 3);
    rotulo("LblNumero", QStringLiteral("Nº"), EdtNumero, 4, 3);
    rotulo("LblComplemento", QStringLiteral("Complemento"), EdtComplemento, 4, 4, 2);
    rotulo("LblBairro", QStringLiteral("Bairro"), EdtBairro, 6, 0, 2);
    // Laid out by hand because the box shares its cell with the lookup button.
    g->addWidget(RotuloCampo(d, "LblCep", QStringLiteral("Cep"), EdtCep), 6, 2);
    auto* cep = new QHBoxLayout;
    cep->addWidget(EdtCep);
    cep->addWidget(SpdBtnCEP);
    g->addLayout(cep, 7, 2);
    rotulo("LblEstado", QStringLiteral("Estado"), CbxEstado, 6, 3);
    rotulo("LblCidade", QStringLiteral("Cidade"), CbxCidade, 6, 4, 2);
    rotulo("LblTelefone", QStringLiteral("Telefone"), CbxTelefone, 8, 0);
    rotulo("LblRamal", QStringLiteral("Ramal"), EdtRamal, 8, 1);
    rotulo("LblTipoTel", QStringLiteral("Tipo"), EdtTipoTel, 8, 2);
    g->addWidget(SBtnTelefone, 9, 3, Qt::AlignLeft);
    rotulo("LblEmail", QStringLiteral("Email"), EdtEmail, 10, 0, 3);
    rotulo("LblHomePage", QStringLiteral("Home Page"), EdtHomePage, 10, 3, 3);
    rotulo("LblObservacoes", QStringLiteral("Observações"), MmCliente, 12, 0, 6);
    g->addWidget(EdtCdMunicipio, 14, 0);
    // The spare space goes to this row and to the column after the last field, so the fields stay
    // together at the top left.
    g->setRowStretch(14, 1);
    g->setColumnStretch(6, 1);

    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(EdtNome), static_cast<QWidget*>(EdtEndereco), static_cast<QWidget*>(CbxEstado),
                       static_cast<QWidget*>(CbxCidade), static_cast<QWidget*>(EdtNumero), static_cast<QWidget*>(EdtRazao),
                       static_cast<QWidget*>(MskCgc), static_cast<QWidget*>(edtPrioridade)})
        MarcaObrigatorio(w);
    // Runs after the loop above, once the required boxes are marked.
    MarcaRotulosObrigatorios(d);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    connect(SpdBtnCEP, &QToolButton::clicked, this, guardado([this] { SpdBtnCEPClick(); }));
    connect(SBtnTelefone, &QToolButton::clicked, this, guardado([this] { SBtnTelefoneClick(); }));
    // activated fires on a choice by the user and not on setCurrentIndex, which is why
    // carregaTelefones calls the handler itself.
    connect(CbxTelefone, &QComboBox::activated, this, guardado([this] { CbxTelefoneClick(); }));
}

// --- The list ---

void TFrmAdmCartao::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    // The filter combo is hidden on this screen, so the name is the one field searched.
    Q_UNUSED(campoFiltro);
    // The inner joins leave out a person without an address row or a P_Juridica row. The phone is
    // the one with the lowest cdTelefone; COALESCE keeps a NULL area code from turning the whole
    // text NULL, so number 5555 without one gives " 5555".
    QString sql = QStringLiteral(
        "SELECT P.cdPessoa AS \"Código\", P.dsTipoRecebimento, P.nmPessoa AS \"Nome\", P.dsEmail, P.Ser, P.Existir, "
        "P.dtCadastro, P.dsHomePage, P.dsUsuario, P.dtAlteracao, P.dsAtivo AS \"DsAtivo\", P.dsMemo, "
        "E.nmLogradouro AS \"Endereço\", E.dsComplemento AS \"Complemento\", E.dsBairro AS \"Bairro\", "
        "E.dsCidade AS \"Cidade\", E.dsCep AS \"CEP\", E.nrNumero AS \"nrNumero\", E.dsUf AS \"Estado\", "
        "F.nmRazao AS \"Outro\", A.Prioridade AS \"Prioridade\", "
        "(SELECT COALESCE(T.nrDDD, '') || ' ' || COALESCE(T.nmTelefone, '') FROM Telefone T "
        "WHERE T.cdPessoa = P.cdPessoa ORDER BY T.cdTelefone LIMIT 1) AS \"Fone\" "
        "FROM Pessoa P INNER JOIN admCartao A ON A.cdPessoa = P.cdPessoa "
        "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
        "INNER JOIN P_Juridica F ON F.cdPessoa = P.cdPessoa "
        "WHERE P.Ser = 'A'");
    const QString filtro = texto.trimmed();
    const auto nome = zv::db::filtroTexto(QStringLiteral("P.nmPessoa"), QStringLiteral("NOME"), filtro,
                                          zv::db::Busca::PadraoComecaCom);
    // The condition and its binding further down hang on the same test: changing just one would
    // leave a placeholder without a value, or a value without a placeholder.
    if (!filtro.isEmpty())
        sql += QStringLiteral(" AND ") + nome.sql;
    // The code breaks ties, so administrators with equal names keep a fixed order between queries.
    sql += QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    consulta.prepara(sql);
    if (!filtro.isEmpty())
        nome.vincula(consulta);
}

// --- Showing an administrator ---

int TFrmAdmCartao::codigoMostrado() const { return EdtCodigo->text().trimmed().toInt(); }

// Adds to the base clearing what this screen holds besides: the typed city text, the phone list
// with its parallel m_telefones, and today as the registration date.
void TFrmAdmCartao::LimpaCampos()
{
    TFrmMdCadastro::LimpaCampos();
    CbxCidade->setEditText({});
    CbxTelefone->clear();
    m_telefones.clear();
    DtCadastro->setDate(QDate::currentDate());
}

void TFrmAdmCartao::CarregaCampos()
{
    // The administrator as stored now: the copy a change compares with. One deleted since the list
    // was read shows its listed name, and a change of it is refused.
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    TDadosAdmCartao a;
    if (const auto lida = TDAOAdmCartao::carrega(db(), codigo)) {
        a = *lida;
    } else {
        // Just the code and the listed name are known in this case; the other boxes show the
        // defaults of an empty record.
        a.cdPessoa = codigo;
        a.pessoa.nmPessoa = textoAdm(valorAtual(QStringLiteral("Nome")));
    }
    EdtCodigo->setText(QString::number(codigo));
    EdtNome->setText(a.pessoa.nmPessoa);
    EdtEndereco->setText(a.endereco.nmLogradouro);
    EdtComplemento->setText(a.endereco.dsComplemento);
    EdtCep->setText(a.endereco.dsCep);
    EdtBairro->setText(a.endereco.dsBairro);
    MmCliente->setPlainText(a.pessoa.dsMemo);
    edtPrioridade->setText(QString::number(a.prioridade));
    EdtNumero->setText(a.endereco.nrNumero);
    CkbAtivosD->setChecked(a.pessoa.ativo);
    MskCgc->setText(a.CGC);
    EdtRazao->setText(a.nmRazao);
    carregaTelefones(codigo);
    const QString uf = a.endereco.dsUf;
    // A state found in the list lets m_cidades show state and city together. For an empty or
    // unknown one the signal is blocked, so that clearing the state does not touch the cities, and
    // the stored city is shown as plain text without a code; ValidaCampos then has to find the
    // code before a save.
    if (CbxEstado->findText(uf) >= 0) {
        m_cidades->mostra(uf, a.endereco.dsCidade);
    } else {
        const QSignalBlocker s(CbxEstado);
        CbxEstado->setCurrentIndex(-1);
        CbxCidade->clear();
        CbxCidade->setEditText(a.endereco.dsCidade);
        EdtCdMunicipio->clear();
    }
    // A missing date shows as today. The copy taken below holds today as well, so saving without
    // touching the box does not count as a change of the date.
    DtCadastro->setDate(a.pessoa.dtCadastro.isValid() ? a.pessoa.dtCadastro : QDate::currentDate());
    EdtHomePage->setText(a.pessoa.dsHomePage);
    EdtEmail->setText(a.pessoa.dsEmail);
    // Has to come last, since dadosDaTela reads the boxes filled above. What the boxes and the
    // reading do to a value is then in the shown copy too: a stored "abc" reads back as "ABC", and
    // without this copy that would look like an edit by the user.
    m_carregada = {a, dadosDaTela()};
}

// Empties the list and both detail boxes before reading, so a code of 0 or less, or a person
// without phones, leaves nothing of the previous record behind.
void TFrmAdmCartao::carregaTelefones(int cdPessoa)
{
    CbxTelefone->clear();
    m_telefones.clear();
    EdtRamal->clear();
    EdtTipoTel->clear();
    if (cdPessoa <= 0)
        return;
    for (const auto& t : zv::cadastros::leitura::telefones(db(), cdPessoa)) {
        // Item i of the combo and entry i of m_telefones have to be the same phone, because
        // CbxTelefoneClick looks it up by index.
        CbxTelefone->addItem(t.nmTelefone.trimmed());
        m_telefones.append(t);
    }
    if (CbxTelefone->count() > 0) {
        CbxTelefone->setCurrentIndex(0);
        CbxTelefoneClick();
    }
}

void TFrmAdmCartao::CbxTelefoneClick()
{
    const int i = CbxTelefone->currentIndex();
    // Covers index -1 of an empty list too. While a new administrator is typed there are no stored
    // phones, so both boxes are emptied.
    const bool ha = i >= 0 && i < m_telefones.size() && Status != Novo;
    EdtRamal->setText(ha ? m_telefones.at(i).dsRamal.trimmed() : QString());
    EdtTipoTel->setText(ha ? m_telefones.at(i).dsTelefone.trimmed() : QString());
}

void TFrmAdmCartao::SBtnTelefoneClick()
{
    // Without a code on the page there is nobody to attach phones to.
    if (codigoMostrado() <= 0)
        return;
    // These values are static and hold the code and name shown here, so they are set before the
    // phone window opens. FormActivate reads the phones again when this screen comes back.
    TFrmCdTelefone::FormQueChamamouC(EdtCodigo->text());
    TFrmCdTelefone::FormQueChamamouN(EdtNome->text());
    TFrmCdTelefone::abre(this);
}

// --- States and pages ---

void TFrmAdmCartao::FormActivate()
{
    // Back from the phone registry: the administrator's phones.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados && !editando())
        carregaTelefones(codigoMostrado());
}

// Opens the current row for browsing. HabilitaCampos(false) follows the page switch because it
// moves the focus to the name just when the data page is already showing.
void TFrmAdmCartao::DBGrid1DblClick()
{
    if (!temRegistroAtual())
        return;
    CarregaRegistro();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    HabilitaCampos(false);
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
}

void TFrmAdmCartao::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta) {
        TFrmMdCadastro::PgCtrolMdCadastroChange();
        edtConsulta->setVisible(true);
        // Turned off after the base call, so whatever it set is overridden: on this screen records
        // are created, changed and deleted from the data page.
        for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdCancelar, BtnMdExcluir})
            b->setEnabled(false);
    } else if (editando()) {
        // A record being typed stays as it is.
        TFrmMdCadastro::PgCtrolMdCadastroChange();
    } else {
        // Set before the base call, so the base already sees the browsing state; the buttons are
        // arranged after it, so its choice does not prevail.
        Status = Padrao;
        TFrmMdCadastro::PgCtrolMdCadastroChange();
        TrataBotoesPadrao(this, Padrao);
    }
    // Stands after all three branches, since there is no print page whichever way the buttons were
    // left.
    BtnMdImprimir->setEnabled(false);
}

void TFrmAdmCartao::HabilitaCampos(bool habilita)
{
    TFrmMdCadastro::HabilitaCampos(habilita);
    // The phones belong to the phone registry: reachable while browsing, a first one typed on a new
    // administrator.
    const bool novo = habilita && Status == Novo;
    // Qt creates a new line edit when a combo becomes editable and drops it when it stops being
    // so, so the column's length limit has to be applied again each time.
    CbxTelefone->setEditable(novo);
    if (novo)
        limitaAColuna(CbxTelefone, QStringLiteral("Telefone"), QStringLiteral("nmTelefone"));
    // Browsing leaves the phones enabled but locked, a change disables them, and a new
    // administrator gets them enabled and open for typing.
    CbxTelefone->setEnabled(!habilita || novo);
    for (QLineEdit* e : {EdtRamal, EdtTipoTel}) {
        e->setEnabled(!habilita || novo);
        travaTexto(e, !novo);
    }
    SBtnTelefone->setEnabled(!habilita);
    SpdBtnCEP->setEnabled(habilita);
    // The focus moves just on the data page; on the list it would be taken from the search box.
    if (!habilita && PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados)
        EdtNome->setFocus();
}

void TFrmAdmCartao::BtnMdNovoClick()
{
    TFrmMdCadastro::BtnMdNovoClick();
    // The base may not have entered the new state; then nothing on the page is touched.
    // HabilitaCampos below also relies on Status being Novo already, to open the phone boxes.
    if (Status != Novo)
        return;
    DtCadastro->setDate(QDate::currentDate());
    CbxTelefone->clear();
    m_telefones.clear();
    HabilitaCampos(true);
    // A new administrator starts active and the box is locked; ValidaCampos enables it again at
    // the save.
    CkbAtivosD->setChecked(true);
    CkbAtivosD->setEnabled(false);
    // A proposal for display: Salva replaces it with the code the insert returns.
    EdtCodigo->setText(QString::number(TDAOPessoa::codigoProposto(db())));
    EdtNome->setFocus();
}

void TFrmAdmCartao::BtnMdAlterarClick()
{
    TFrmMdCadastro::BtnMdAlterarClick();
    if (Status == Alterar && PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados)
        EdtNome->setFocus();
}

// Locks the boxes after the base has undone the edit, which also takes the phone combo out of its
// editable form.
void TFrmAdmCartao::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    HabilitaCampos(false);
}

// --- Save ---

bool TFrmAdmCartao::ValidaCampos()
{
    if (!TFrmMdCadastro::ValidaCampos())
        return false;
    // Undoes the lock BtnMdNovoClick put on this box.
    CkbAtivosD->setEnabled(true);
    // An editable combo can keep an old index while its text was retyped, so the hidden code may
    // belong to the earlier city. With no index, or with a text unlike the selected item, the code
    // is worked out again before it is tested below.
    if (CbxCidade->currentIndex() < 0 || CbxCidade->currentText() != CbxCidade->itemText(CbxCidade->currentIndex()))
        m_cidades->acertaCodigo();
    if (EdtCdMunicipio->text().trimmed().isEmpty()) {
        zv::mensagens().erro(QStringLiteral("Selecione a cidade novamente"));
        CbxCidade->setFocus();
        return false;
    }
    if (!C::cnpjConfere(MskCgc->text())) {
        zv::mensagens().avisa(QStringLiteral("CNPJ inválido redigite ou deixe em branco!"));
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
        // Emptied so that saving again without a number passes, as the message offers.
        MskCgc->clear();
        MskCgc->setFocus();
        return false;
    }
    // Asked for a new record and not for a change. A repeated CNPJ is no refusal: the user may go
    // on, and "no" returns to the page with everything typed still there.
    if (Status == Novo) {
        if (const auto outra = C::administradoraComCnpj(MskCgc->text(), 0)) {
            const bool segue = zv::mensagens().pergunta(QStringLiteral("Este CNPJ já está cadastrado com a adiministradora --> ")
                                                        + *outra + QStringLiteral("\n \nDeseja cadastrá-lo mesmo assim?"));
            if (!segue) {
                PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
                EdtNome->setFocus();
                return false;
            }
        }
    }
    return true;
}

// Serves twice: CarregaCampos takes the shown copy with it and Salva the edited one. Both have to
// go through the same trimming and case rules, or an untouched box would compare as changed.
TDadosAdmCartao TFrmAdmCartao::dadosDaTela() const
{
    TDadosAdmCartao a;
    a.cdPessoa = codigoMostrado();
    a.pessoa.nmPessoa = EdtNome->text().trimmed().toUpper();
    a.pessoa.Existir = QStringLiteral("J");
    a.pessoa.dtCadastro = DtCadastro->date();
    a.pessoa.ativo = CkbAtivosD->isChecked();
    a.pessoa.dsMemo = MmCliente->toPlainText();
    a.pessoa.dsHomePage = EdtHomePage->text().trimmed();
    a.pessoa.dsEmail = EdtEmail->text().trimmed().toLower();
    a.CGC = zv::documento::caracteres(MskCgc->text());
    a.nmRazao = EdtRazao->text().trimmed().toUpper();
    a.prioridade = edtPrioridade->text().trimmed().toInt();
    a.endereco.nmLogradouro = EdtEndereco->text().trimmed();
    a.endereco.nrNumero = EdtNumero->text().trimmed();
    a.endereco.dsComplemento = EdtComplemento->text().trimmed();
    a.endereco.dsBairro = EdtBairro->text().trimmed();
    // Drops the mask's separators: "01.310-100" is read as "01310100".
    a.endereco.dsCep = SoDigitos(EdtCep->text());
    a.endereco.dsUf = CbxEstado->currentText();
    a.endereco.dsCidade = CbxCidade->currentText().trimmed();
    a.endereco.cdMunicipio = EdtCdMunicipio->text().trimmed();
    // Just a new record carries a phone from this page; for an existing one the phones belong to
    // the phone registry and these fields stay empty.
    if (Status == Novo) {
        a.telefone.nmTelefone = CbxTelefone->currentText().trimmed();
        a.telefone.dsRamal = EdtRamal->text().trimmed();
        a.telefone.dsTelefone = EdtTipoTel->text().trimmed();
    }
    return a;
}

QVariant TFrmAdmCartao::Salva()
{
    const TDadosAdmCartao a = dadosDaTela();
    // Set right before the write, so BtnMdSalvarClick can tell a write that failed from a save
    // that validation stopped.
    m_tentouGravar = true;
    if (Status == Novo) {
        const int codigo = C::incluiAdministradora(a);
        // The stored code may differ from the proposed one, since another station can have
        // inserted meanwhile.
        EdtCodigo->setText(QString::number(codigo));
        zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
        return codigo;
    }
    // m_carregada has to be the copy of the record on the page: the comparison, the key and the
    // name in a refusal all come from it.
    C::alteraAdministradora(m_carregada, a);
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    return a.cdPessoa;
}

void TFrmAdmCartao::BtnMdSalvarClick()
{
    // Cleared on each click, or a mark left by an earlier save would count. If validation stops
    // the save it stays false, and the user goes on typing instead of losing the change.
    m_tentouGravar = false;
    TFrmMdCadastro::BtnMdSalvarClick();
    // A failed change returns to browsing; a failed insert keeps what was typed.
    if (m_tentouGravar && Status == Alterar)
        BtnMdCancelarClick();
}

// Picks the message from the operation and from Status, not from the exception's own text. The
// exception's type matters in one case, a delete refused because a row in Cartao uses the
// administrator; the cast gives null for other types, so it is tested before use.
void TFrmAdmCartao::MostraFalha(bool exclusao, const std::exception& erro)
{
    // A brand that another station saved naming the administrator after the look before the question.
    const auto* uso = dynamic_cast<const zv::db::RegistroEmUso*>(&erro);
    if (exclusao && uso && uso->em(QStringLiteral("Cartao")))
        zv::mensagens().avisa(QStringLiteral("Essa administradora não poderá ser excluída porque está relacionada a pelo "
                                             "menos um cartão de crédito."));
    else if (exclusao)
        zv::mensagens().avisa(QStringLiteral("Você não pode excluir esta administradora!"));
    else if (Status == Novo)
        zv::mensagens().avisa(QStringLiteral("Não foi possivel salvar os dados!"));
    else
        zv::mensagens().avisa(QStringLiteral("Não foi possivel alterar os dados!"));
}

// --- Delete ---

void TFrmAdmCartao::BtnMdExcluirClick()
{
    // A brand naming the administrator refuses the delete whatever the user's rights.
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    // With no current row the code is 0 and the base decides. excluiAdministradora repeats this
    // test inside its transaction, since a brand can be saved between the two.
    if (codigo > 0 && TDAOCartao::administradoraEmUso(db(), codigo)) {
        zv::mensagens().avisa(QStringLiteral("Essa administradora não poderá ser excluída porque está relacionada a pelo "
                                             "menos um cartão de crédito."));
        return;
    }
    TFrmMdCadastro::BtnMdExcluirClick();
}

// Answers false when nothing was tried, for lack of a row or because the user said no, and true
// when the list has to be read again, even if the record turned out to be gone or changed.
bool TFrmAdmCartao::Exclui()
{
    const int codigo = valorAtual(QStringLiteral("Código")).toInt();
    if (codigo <= 0)
        return false;
    if (!zv::mensagens().pergunta(QStringLiteral("Confirma a exclusão desta administradora?")))
        return false;
    // Just CopiaVencida is handled here; other exceptions go on to the caller. m_carregada may be
    // of another administrator if this row was never opened, and passing that copy would refuse
    // the delete over somebody else's name, so none is passed then.
    try {
        // The copy the data page loaded, when it is this administrator's.
        const auto mostrada = m_carregada.lido.cdPessoa == codigo ? std::optional(m_carregada.lido) : std::nullopt;
        C::excluiAdministradora(codigo, valorAtual(QStringLiteral("Nome")).toString(), mostrada);
    } catch (const zv::db::CopiaVencida& e) {
        // Deleted or changed by another station since it was shown: said so, and listed again.
        zv::mensagens().avisa(e.mensagem());
        return true;
    }
    zv::mensagens().informa(QStringLiteral("Administradora excluída com sucesso!"));
    EdtNome->setFocus();
    return true;
}

// --- Postal code ---

void TFrmAdmCartao::SpdBtnCEPClick()
{
    const QString cep = SoDigitos(EdtCep->text());
    // Tested in this order so that the connection is checked just while a record is being edited.
    if (!editando() || !InternetConectada() || cep.isEmpty())
        return;
    TEnderecoCEP endereco;
    buscaCep()(cep, endereco);
    // endereco starts empty, so a lookup that fills nothing ends here; an answer without a bairro
    // counts as not found as well.
    if (endereco.bairro.isEmpty()) {
        EdtCep->setFocus();
        zv::mensagens().informa(QStringLiteral("CEP não encontrado."));
        return;
    }
    aplicaCep(endereco);
}

// Puts a found address on the page, replacing state, city, bairro and street; number and
// complement stay as typed.
void TFrmAdmCartao::aplicaCep(const TEnderecoCEP& e)
{
    // The texts may come with "+" for blanks: "SAO+PAULO" becomes "SAO PAULO".
    const auto semMais = [](QString t) { return t.replace(QLatin1Char('+'), QLatin1Char(' ')).trimmed(); };
    const int i = CbxEstado->findText(e.uf.trimmed().toUpper());
    {
        const QSignalBlocker s(CbxEstado);
        // An unknown state gives index -1 and so no selection. The signal is blocked because the
        // cities are filled explicitly right below.
        CbxEstado->setCurrentIndex(i);
    }
    // The list has to be filled for the new state before the city is looked up in it.
    m_cidades->preenche(CbxEstado->currentText());
    m_cidades->seleciona(semMais(e.cidade));
    // A city the list does not have leaves neither text nor code behind, so ValidaCampos makes the
    // user choose one instead of saving the code of the previous city.
    if (CbxCidade->currentIndex() < 0) {
        EdtCdMunicipio->clear();
        const QSignalBlocker s(CbxCidade);
        CbxCidade->setEditText({});
    }
    // Cut to the length limitaAColuna gave the box, so a long answer still fits the column.
    EdtBairro->setText(semMais(e.bairro).left(EdtBairro->maxLength()));
    EdtEndereco->setText(semMais(e.logradouro).left(EdtEndereco->maxLength()));
}

#include "moc_cdAdmCartao.cpp"
