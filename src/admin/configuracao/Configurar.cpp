#include "admin/configuracao/Configurar.h"

#include "admin/configuracao/CamposConfiguracao.h"
#include "admin/configuracao/FerramentasConfiguracao.h"
#include "admin/configuracao/RegimeTributario.h"
#include "frame/data/Contadores.h"
#include "frame/data/FuncoesArquivo.h"
#include "domain/classificacao/DAOCodigoST.h"
#include "frame/session/SegredosConfiguracao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "frame/session/ColunasConfiguracao.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/LimiteTentativas.h"
#include "frame/shell/MudancasSistema.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"

#include <QBoxLayout>
#include <QBuffer>
#include <QAbstractScrollArea>
#include <QTextEdit>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSqlField>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace zv::admin::configuracao;
namespace cfg = zv::configuracao;


// --- The screen ---

namespace {

// Lets only `primeiro` through while the caret stands at the start of the edit.
class PrimeiroDigito : public QObject {
public:
    PrimeiroDigito(QLineEdit* campo, QChar primeiro) : QObject(campo), m_campo(campo), m_primeiro(primeiro)
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (alvo != m_campo || e->type() != QEvent::KeyPress || m_campo->cursorPosition() != 0 || m_campo->hasSelectedText())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Backspace)
            return true;
        const QString t = k->text();
        return !t.isEmpty() && t.at(0).isPrint() && t != QString(m_primeiro);
    }

private:
    QLineEdit* m_campo;
    QChar m_primeiro;
};

const QString TextoMantida = QStringLiteral("(mantida)");

// Labels that rules of the screen change or enable by name.
QString nomeRotulo(const QString& controle)
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("EdtOutrosImpostos"), QStringLiteral("Label16")},
        {QStringLiteral("edtBsCalcICMS"), QStringLiteral("Label10")},
        {QStringLiteral("edtAliquotaIcmsSimples"), QStringLiteral("lblAliquotaIcmsSimples")},
        {QStringLiteral("EdtCodServico"), QStringLiteral("LblServico")},
        {QStringLiteral("edtQtdPrints"), QStringLiteral("LblQtdImpressoes")},
    };
    return nomes.value(controle, QStringLiteral("Lbl") + controle);
}

// Inner panels that rules show and hide by name.
QString nomeGrupo(int secao, const QString& titulo)
{
    if (secao == SNFe && titulo == QLatin1String("NF-e"))
        return QStringLiteral("pnlConfNFe");
    if (secao == SNFSe && titulo == QLatin1String("NFS-e"))
        return QStringLiteral("pnlConfNFSe");
    QString nome = QStringLiteral("Grp");
    for (QChar c : titulo)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            nome += c;
    return nome;
}

struct CampoContabilista {
    const char* coluna;
    const char* controle;
    const char* legenda;
    int largura;
    bool digitos;
};
const CampoContabilista camposContabilista[] = {
    {"NMPESSOA", "EdtNome_Cont", "Nome", 100, false},
    {"DSCPF", "EdtCPF_Cont", "CPF", 11, true},
    {"DSCRC", "EdtCRC_Cont", "CRC", 15, false},
    {"DSCNPJ", "EdtCNPJ_Cont", "CNPJ", 14, true},
    {"DSCEP", "EdtCep_Cont", "CEP", 8, true},
    {"DSENDERECO", "EdtEnd_Cont", "Endereço", 60, false},
    {"NRNUMERO", "EdtNum_Cont", "Número", 10, false},
    {"DSCOMPLEMENTO", "EdtCompl_Cont", "Complemento", 60, false},
    {"DSBAIRRO", "EdtBairro_Cont", "Bairro", 60, false},
    {"DSFONE", "EdtFone_Cont", "Telefone", 10, true},
    {"DSFAX", "EdtFax_Cont", "FAX", 10, true},
    {"DSEMAIL", "EdtEmail_Cont", "Email", 100, false},
    {"dsEmailXML", "EdtEmail_Cont_XML", "Email para envio dos XMLs das NF-e emitidas", 100, false},
};

QString textoDe(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    return {};
}

// Runs a rule whenever the user leaves a field (also when nothing was typed in it); a window or
// a popup taking the focus is no leave.
class AoSair : public QObject {
public:
    AoSair(QWidget* campo, std::function<void()> regra)
        : QObject(campo)
        , m_regra(std::move(regra))
    {
        campo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) {
            const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
            if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
                zv::protege(alvo, m_regra);
        }
        return false;
    }

private:
    std::function<void()> m_regra;
};

// A field left by the user gets its text normalised (number formats, defaults).
void formataAoSair(QLineEdit* e, const std::function<QString(const QString&)>& regra)
{
    new AoSair(e, [e, regra] {
        if (!e->isReadOnly())
            e->setText(regra(e->text()));
    });
}

double numeroOuErro(const QString& texto)
{
    double v = 0;
    if (!cfg::leDecimal(texto, v))
        throw zv::Erro(QStringLiteral("'%1' não é um valor numérico válido.").arg(texto));
    return v;
}

// A column's name as the schema declares it (PostgreSQL answers names in lower case), so the audit
// document reads the same on both engines.
QString nomeDeclarado(const QString& coluna)
{
    if (const cfg::Coluna* c = cfg::coluna(coluna))
        return c->nome;
    static const QStringList outras = {QStringLiteral("cdConfiguracao"), QStringLiteral("dsMunicipio"),
                                       QStringLiteral("tipoCampoDanf"), QStringLiteral("dssenha1"),
                                       QStringLiteral("AltCliente"), QStringLiteral("dsUrlCEP"),
                                       QStringLiteral("dsFTPImagens"), QStringLiteral("dsUsuarioFTPImagens"),
                                       QStringLiteral("dsSenhaFTPImagens"), QStringLiteral("dsUrlImagens")};
    for (const QString& nome : outras)
        if (nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return nome;
    return coluna;
}

// A locked field shows the window colour, so the user sees it takes no input.
void pintaSomenteLeitura(QWidget* w, bool somenteLeitura)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QApplication::palette().color(somenteLeitura ? QPalette::Window : QPalette::Base));
    w->setPalette(p);
}

bool ehSegredo(const QString& coluna)
{
    const cfg::Coluna* c = cfg::coluna(coluna);
    return (c && c->segredo) || zv::segredos::ehSegredo(coluna) || coluna.contains(QLatin1String("senha"), Qt::CaseInsensitive);
}

} // namespace

TFrmConfigurar::TFrmConfigurar(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmConfigurar"));
    setWindowTitle(QStringLiteral("Configurações do sistema"));
    for (QPushButton* b : {BtnMdNovo, BtnMdExcluir, BtnMdPrimeiro, BtnMdAnterior, BtnMdProximo, BtnMdUltimo, BtnMdImprimir})
        b->hide();
    PgCtrolMdCadastro->hide();
    // Browsing needs only the menu's view right; Alterar asks the change right of the same tag.
    definePermissao(QString::number(zv::admin::TagConfiguracao));
    montaTela();
    ligaRegras();
}

QWidget* TFrmConfigurar::painel(int secao) const { return m_paineis.value(secao); }

QWidget* TFrmConfigurar::conteudo(int secao) { return m_conteudos.value(secao); }

QWidget* TFrmConfigurar::grupo(int secao, const QString& titulo)
{
    const QString chave = QString::number(secao) + QLatin1Char('/') + titulo;
    if (QWidget* g = m_grupos.value(chave))
        return g;
    QWidget* host = conteudo(secao);
    QWidget* g;
    if (titulo.isEmpty()) {
        g = new QWidget(host);
        g->setObjectName(secoes()[secao].painel + QStringLiteral("Campos"));
    } else {
        auto* box = new QGroupBox(titulo, host);
        box->setObjectName(nomeGrupo(secao, titulo));
        g = box;
    }
    auto* form = new QFormLayout(g);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    host->layout()->addWidget(g);
    m_grupos.insert(chave, g);
    return g;
}

void TFrmConfigurar::adicionaLinha(QWidget* alvo, const QString& legenda, QWidget* w, const QString& nomeRotuloLinha)
{
    auto* form = static_cast<QFormLayout*>(alvo->layout());
    if (legenda.isEmpty() || qobject_cast<QCheckBox*>(w) || qobject_cast<TGrupoOpcoes*>(w)) {
        form->addRow(w);
        return;
    }
    auto* rotulo = new QLabel(legenda, alvo);
    rotulo->setObjectName(nomeRotuloLinha);
    rotulo->setWordWrap(legenda.size() > 45);
    rotulo->setBuddy(w);
    form->addRow(rotulo, w);
}

QWidget* TFrmConfigurar::criaControle(const cfg::Coluna& c, const CampoTela& f, QWidget* pai)
{
    QWidget* w = nullptr;
    const QStringList itens = f.itens.isEmpty() ? c.codigos : f.itens;
    if (f.tipo == Controle::ListaTexto) {
        auto* combo = new QComboBox(pai);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        if (c.largura > 0)
            combo->lineEdit()->setMaxLength(qMax(c.largura, 40));
        w = combo;
    } else if (c.tipo == cfg::Tipo::Marca) {
        w = new QCheckBox(f.legenda, pai);
        w->setToolTip(f.legenda);
    } else if (c.tipo == cfg::Tipo::Codigo) {
        if (f.controle.startsWith(QLatin1String("rg"), Qt::CaseInsensitive)) {
            auto* rg = new TGrupoOpcoes(f.controle, f.legenda, itens, pai, Qt::Vertical);
            rg->layout()->setSpacing(2);
            w = rg;
        } else {
            auto* combo = new QComboBox(pai);
            combo->addItems(itens);
            combo->setCurrentIndex(-1);
            w = combo;
        }
    } else if (c.tipo == cfg::Tipo::Memo3) {
        auto* m = new QPlainTextEdit(pai);
        m->setMaximumHeight(70);
        w = m;
    } else if (c.tipo == cfg::Tipo::Imagem) {
        auto* l = new QLabel(pai);
        l->setFixedSize(220, 120);
        l->setScaledContents(true);
        l->setFrameShape(QFrame::Box);
        l->setToolTip(f.legenda);
        w = l;
    } else {
        auto* e = new QLineEdit(pai);
        if (c.largura > 0)
            e->setMaxLength(c.largura);
        switch (c.tipo) {
        case cfg::Tipo::Inteiro:
        case cfg::Tipo::Digitos:
            AplicaFiltro(e, Filtro::SoDigito);
            e->setMaximumWidth(160);
            break;
        case cfg::Tipo::Decimal:
        case cfg::Tipo::Dinheiro:
            AplicaFiltro(e, Filtro::SoNumero);
            e->setMaximumWidth(120);
            e->setAlignment(Qt::AlignRight);
            break;
        case cfg::Tipo::Senha:
            e->setEchoMode(QLineEdit::Password);
            break;
        default:
            break;
        }
        if (c.segredo)
            e->setEchoMode(QLineEdit::Password);
        w = e;
    }
    w->setObjectName(f.controle);
    return w;
}

void TFrmConfigurar::montaTela()
{
    auto* centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("PnlConfiguracao"));
    TreeView1 = new QTreeWidget(centro);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setFixedWidth(225);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int i = 0; i < NosArvore; ++i)
        new QTreeWidgetItem(TreeView1, QStringList{secoes()[i].legenda});
    LblTitulo = new QLabel(QStringLiteral("Configurações"), centro);
    LblTitulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont fonte = LblTitulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    LblTitulo->setFont(fonte);

    m_pilha = new QStackedWidget(centro);
    m_pilha->setObjectName(QStringLiteral("PnlPaineis"));
    m_pilha->setMinimumSize(566, 466);
    for (int s = 0; s < QuantidadeSecoes; ++s) {
        if (s == SHistorico) {
            m_paineis << nullptr;
            m_conteudos << nullptr;
            continue;
        }
        auto* area = new QScrollArea(m_pilha);
        area->setObjectName(s == SAtualizacao ? QStringLiteral("ScrAtualizacao") : secoes()[s].painel);
        area->setWidgetResizable(true);
        auto* host = new QWidget;
        host->setObjectName(area->objectName() + QStringLiteral("Conteudo"));
        new QVBoxLayout(host);
        area->setWidget(host);
        m_pilha->addWidget(area);
        m_paineis << area;
        m_conteudos << host;
    }
    m_pilha->addWidget(zv::admin::criaPainelChavesQuillon(m_pilha));

    for (const CampoTela& f : campos()) {
        const cfg::Coluna* c = cfg::coluna(f.coluna);
        if (!c)
            continue;
        QWidget* alvo = grupo(f.secao, f.grupo);
        QWidget* w = criaControle(*c, f, alvo);
        m_controles.insert(f.coluna.toLower(), w);
        if (f.tipo == Controle::Oculto) {
            w->hide();
            continue;
        }
        if (c->tipo == cfg::Tipo::Imagem)
            continue; // placed with its buttons (montaLogo)
        adicionaLinha(alvo, f.legenda, w, nomeRotulo(f.controle));
        // The state portal's registration: the same column as the company's, edited in both.
        if (f.coluna == QLatin1String("nrSenhaNDG")) {
            auto* ie = new QLineEdit(alvo);
            ie->setObjectName(QStringLiteral("EdtIENDG"));
            ie->setMaxLength(18);
            AplicaFiltro(ie, Filtro::SoNumero);
            adicionaLinha(alvo, QStringLiteral("Inscrição Estadual "), ie, QStringLiteral("LblIENDG"));
        }
        if (f.coluna == QLatin1String("dsAIDF")) {
            auto* mun = new QLineEdit(alvo);
            mun->setObjectName(QStringLiteral("EdtMunicipio"));
            mun->setReadOnly(true);
            mun->setProperty("somenteLeitura", true);
            mun->setMaximumWidth(160);
            adicionaLinha(alvo, QStringLiteral("Código do Município"), mun, QStringLiteral("LblMunicipio"));
        }
    }
    // The CNAE description list follows the hidden code.
    auto* cnae = new QComboBox(conteudo(SEmpresa));
    cnae->setObjectName(QStringLiteral("CbxCNAe"));
    cnae->hide();

    montaContadores();
    montaContabilista();
    montaLogo();
    montaTecnico();

    // The tools of the version section below its field.
    m_ferramentas = zv::admin::criaPainelAtualizacao(conteudo(SAtualizacao));
    conteudo(SAtualizacao)->layout()->addWidget(m_ferramentas);
    for (QWidget* host : std::as_const(m_conteudos))
        if (host)
            static_cast<QVBoxLayout*>(host->layout())->addStretch(1);

    auto* grade = new QGridLayout(centro);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(TreeView1, 0, 0, 2, 1);
    grade->addWidget(LblTitulo, 0, 1);
    grade->addWidget(m_pilha, 1, 1);
    grade->setRowStretch(1, 1);
    grade->setColumnStretch(1, 1);
    static_cast<QBoxLayout*>(layout())->insertWidget(0, centro, 1);
    resize(1180, 600);
}

void TFrmConfigurar::montaContadores()
{
    struct Contador {
        Secao secao;
        const char* caixa;
        const char* legenda;
        const char* edit;
    };
    const Contador contadores[] = {
        {SNFe, "CkbNumeroNota", "Número da próxima nota fiscal emitida pelo sistema -->", "EdtNumNota"},
        {SNFSe, "CkbNumeroNotaServico", "Número da próxima nota fiscal de serviço emitida    -->", "EdtNumNotaServico"},
        {SNotaManual, "CkbNumeroNota_S1", "Número da próxima nota fiscal manual série 1 ---->", "EdtNumNota_S1"},
        {SNotaManual, "CkbNumeroNota_SD1", "Número da próxima nota fiscal manual série D1 -->", "EdtNumNota_SD1"},
        {SNFCe, "ckbNumeroNotaConsumidor", "Número da próxima NFC-e emitida pelo sistema -->", "edtNumNotaConsumidor"},
    };
    for (const Contador& k : contadores) {
        QWidget* alvo = grupo(k.secao, QStringLiteral("Numeração"));
        auto* linha = new QWidget(alvo);
        auto* h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        auto* caixa = new QCheckBox(QString::fromUtf8(k.legenda), linha);
        caixa->setObjectName(QLatin1String(k.caixa));
        auto* edit = new QLineEdit(linha);
        edit->setObjectName(QLatin1String(k.edit));
        edit->setMaxLength(k.secao == SNFCe ? 8 : 9);
        edit->setMaximumWidth(110);
        edit->setEnabled(false);
        AplicaFiltro(edit, Filtro::SoDigito);
        h->addWidget(caixa);
        h->addWidget(edit);
        if (k.secao == SNFCe) {
            auto* serie = new QComboBox(linha);
            serie->setObjectName(QStringLiteral("CbxSerie"));
            serie->addItems({QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04"),
                             QStringLiteral("05"), QStringLiteral("06")});
            serie->setCurrentIndex(-1);
            serie->setEnabled(false);
            serie->setToolTip(QStringLiteral("Série"));
            h->addWidget(new QLabel(QStringLiteral("Série"), linha));
            h->addWidget(serie);
        }
        h->addStretch(1);
        adicionaLinha(alvo, {}, linha);
        connect(caixa, &QCheckBox::toggled, this, zv::guardado(this, [this, edit, k](bool on) {
                    edit->setEnabled(on);
                    if (!on)
                        edit->clear();
                    if (k.secao == SNFCe) {
                        auto* serie = w<QComboBox>(QStringLiteral("CbxSerie"));
                        serie->setEnabled(on);
                        if (!on)
                            serie->setCurrentIndex(-1);
                    }
                }));
        const int largura = k.secao == SNFe || k.secao == SNFCe ? 7 : 5;
        formataAoSair(edit, [largura, k](const QString& t) {
            if (k.secao == SNFCe) {
                bool ok = false;
                const qlonglong n = t.trimmed().toLongLong(&ok);
                return QString::number(ok ? n : 0).rightJustified(largura, QLatin1Char('0'));
            }
            const QString s = t.trimmed().isEmpty() ? QStringLiteral("0") : t.trimmed();
            return QString::number(qlonglong(numeroOuErro(s))).rightJustified(largura, QLatin1Char('0'));
        });
    }
}

void TFrmConfigurar::montaContabilista()
{
    QWidget* alvo = grupo(SContabilista, {});
    for (const CampoContabilista& k : camposContabilista) {
        auto* e = new QLineEdit(alvo);
        e->setObjectName(QLatin1String(k.controle));
        e->setMaxLength(k.largura);
        if (k.digitos)
            AplicaFiltro(e, Filtro::SoDigito);
        adicionaLinha(alvo, QString::fromUtf8(k.legenda), e, QStringLiteral("Lbl") + e->objectName());
        if (QLatin1String(k.coluna) == QLatin1String("DSBAIRRO")) {
            auto* uf = new QComboBox(alvo);
            uf->setObjectName(QStringLiteral("CbxUF_Cont"));
            adicionaLinha(alvo, QStringLiteral("UF"), uf, QStringLiteral("LblUF_Cont"));
            auto* cidade = new QComboBox(alvo);
            cidade->setObjectName(QStringLiteral("CbxCidade_Cont"));
            cidade->setEditable(true);
            cidade->setInsertPolicy(QComboBox::NoInsert);
            adicionaLinha(alvo, QStringLiteral("Cidade"), cidade, QStringLiteral("LblCidade_Cont"));
            auto* cod = new QLineEdit(alvo);
            cod->setObjectName(QStringLiteral("EdtCodMun_Cont"));
            cod->setMaxLength(7);
            cod->hide();
        }
    }
}

void TFrmConfigurar::montaLogo()
{
    QWidget* alvo = grupo(SMarpo, QStringLiteral("Logo"));
    auto* caminho = new QLineEdit(alvo);
    caminho->setObjectName(QStringLiteral("EdtLogoMarca"));
    caminho->setReadOnly(true);
    caminho->setProperty("somenteLeitura", true);
    auto* selecionar = new QPushButton(QStringLiteral("Selecionar imagem"), alvo);
    selecionar->setObjectName(QStringLiteral("BtBtnLogoMarca"));
    auto* limpar = new QPushButton(QStringLiteral("Limpar"), alvo);
    limpar->setObjectName(QStringLiteral("BtnLimpar"));
    limpar->setToolTip(QStringLiteral("Deleta a imagem da Logomarca."));
    auto* botoes = new QWidget(alvo);
    auto* h = new QHBoxLayout(botoes);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(selecionar);
    h->addWidget(limpar);
    h->addStretch(1);
    adicionaLinha(alvo, QStringLiteral("Arquivo"), caminho, QStringLiteral("LblLogoMarca"));
    adicionaLinha(alvo, {}, botoes);
    // The picture itself (built from the column table) moves into this group.
    QWidget* logo = controleDaColuna(QStringLiteral("LogoMarca"));
    static_cast<QFormLayout*>(alvo->layout())->addRow(logo);
    logo->hide();

    connect(selecionar, &QPushButton::clicked, this, zv::guardado(this, [this, caminho] {
                const QString arquivo = QFileDialog::getOpenFileName(
                    this, QStringLiteral("Selecionar imagem"), {},
                    QStringLiteral("Imagens (*.gif *.jpg *.jpeg *.bmp *.ico)"));
                caminho->setText(arquivo);
                QFile f(arquivo);
                if (!f.open(QIODevice::ReadOnly))
                    throw zv::Erro(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(arquivo));
                if (f.size() > 1024 * 1024) {
                    zv::mensagens().avisa(QStringLiteral("A logomarca excedeu o tamanho de 1mb."));
                    caminho->clear();
                    return;
                }
                const QByteArray bytes = f.readAll();
                QImage img;
                if (!img.loadFromData(bytes))
                    throw zv::Erro(QStringLiteral("O arquivo \"%1\" não é uma imagem.").arg(arquivo));
                // A JPEG is kept as chosen; any other picture is stored as a bitmap.
                const QString sufixo = QFileInfo(arquivo).suffix().toLower();
                if (sufixo == QLatin1String("jpg") || sufixo == QLatin1String("jpeg")) {
                    m_logo = bytes;
                } else {
                    m_logo.clear();
                    QBuffer saida(&m_logo);
                    saida.open(QIODevice::WriteOnly);
                    img.save(&saida, "BMP");
                }
                m_logoVisivel = true;
                auto* l = static_cast<QLabel*>(controleDaColuna(QStringLiteral("LogoMarca")));
                l->setPixmap(QPixmap::fromImage(img));
                l->show();
            }));
    connect(limpar, &QPushButton::clicked, this, zv::guardado(this, [this] {
                m_logoVisivel = false;
                controleDaColuna(QStringLiteral("LogoMarca"))->hide();
            }));
}

void TFrmConfigurar::montaTecnico()
{
    QWidget* nfe = grupo(SNFe, QStringLiteral("NF-e"));
    auto* cert = new QPushButton(QStringLiteral("..."), nfe);
    cert->setObjectName(QStringLiteral("BtnCertificado"));
    cert->setMaximumWidth(40);
    cert->setToolTip(QStringLiteral("Escolher o certificado digital"));
    adicionaLinha(nfe, QStringLiteral("Certificado"), cert, QStringLiteral("LblCertificado"));
    for (const char* nome : {"EdtCertificado", "EdtNrSerieCertificado"}) {
        auto* e = w<QLineEdit>(QLatin1String(nome));
        e->setProperty("somenteLeitura", true);
        e->setFocusPolicy(Qt::ClickFocus);
    }
    auto* senha = new QLineEdit(nfe);
    senha->setObjectName(QStringLiteral("EdtSenha"));
    senha->setMaxLength(8);
    senha->setEchoMode(QLineEdit::Password);
    senha->setToolTip(QStringLiteral("Solicite a chave por telefone ao suporte."));
    adicionaLinha(nfe, QStringLiteral("Chave para alteração"), senha, QStringLiteral("LblSenha"));

    QWidget* nfse = grupo(SNFSe, QStringLiteral("NFS-e"));
    auto* senha2 = new QLineEdit(nfse);
    senha2->setObjectName(QStringLiteral("EdtSenha2"));
    senha2->setMaxLength(8);
    senha2->setEchoMode(QLineEdit::Password);
    senha2->setToolTip(QStringLiteral("Solicite a chave por telefone ao suporte."));
    adicionaLinha(nfse, QStringLiteral("Chave para alteração"), senha2, QStringLiteral("LblSenha2"));

    connect(cert, &QPushButton::clicked, this, zv::guardado(this, [this] {
                // NFC-e issued offline are signed again on sending: a new certificate strands them.
                bool offline = false;
                try {
                    offline = zv::admin::ExisteNFCeOffline(db());
                } catch (const std::exception&) {
                    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao,
                                           QStringLiteral("Ocorreu algum erro ao tentar selecionar as NFC-e offlines."),
                                           QStringLiteral("Informação"));
                    return;
                }
                if (offline
                    && !zv::mensagens().pergunta(QStringLiteral("Existe(m) NFC-e offLine, com a troca do certificado não será "
                                                                "possível envia-las para a SEFAZ. Deseja alterar o certificado "
                                                                "mesmo assim?")))
                    return;
                if (const auto escolhido = zv::admin::EscolherCertificado(this)) {
                    w<QLineEdit>(QStringLiteral("EdtCertificado"))->setText(escolhido->nome);
                    w<QLineEdit>(QStringLiteral("EdtNrSerieCertificado"))->setText(escolhido->numeroSerie);
                }
            }));
    // Too many refused technician passwords make both boxes wait, as the supervisor release does.
    auto* aguarde = new QLabel(nfe);
    aguarde->setObjectName(QStringLiteral("LblAguardeSenha"));
    auto* aguarde2 = new QLabel(nfse);
    aguarde2->setObjectName(QStringLiteral("LblAguardeSenha2"));
    for (QLabel* l : {aguarde, aguarde2}) {
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: #9c1c1c;"));
    }
    adicionaLinha(nfe, QString(), aguarde);
    adicionaLinha(nfse, QString(), aguarde2);
    m_esperaTecnico = new TEsperaTentativas(zv::admin::limiteSenhaTecnico(), {senha, senha2}, {aguarde, aguarde2}, this);
    // A refused password is cleared, so leaving the other boxes does not try it again.
    const auto confere = [this](QLineEdit* campo) {
        if (campo->text().isEmpty() || campo->isReadOnly() || !campo->isEnabled())
            return false;
        if (zv::admin::confereSenhaTecnico(campo->text()))
            return true;
        campo->clear();
        m_esperaTecnico->acompanha();
        return false;
    };
    const auto destravaNFe = [this, senha, confere] {
        if (!confere(senha))
            return;
        w<QLineEdit>(QStringLiteral("EdtCertificado"))->setReadOnly(false);
        for (const char* nome : {"RgTpAmbiente", "BtnCertificado", "cbbDllEnvioNF"})
            w(QLatin1String(nome))->setEnabled(true);
    };
    for (const char* nome : {"EdtSenha", "EdtEnviaEmail", "EdtSenhaEmail"})
        connect(w<QLineEdit>(QLatin1String(nome)), &QLineEdit::editingFinished, this, zv::guardado(this, destravaNFe));
    connect(senha2, &QLineEdit::editingFinished, this, zv::guardado(this, [this, senha2, confere] {
                if (!confere(senha2))
                    return;
                w(QStringLiteral("cbxAmbienteNFs"))->setEnabled(true);
                w(QStringLiteral("cbxProvedorNFSe"))->setEnabled(true);
            }));
    // A wait left by refusals on an earlier opening goes on.
    m_esperaTecnico->acompanha();
}

// --- Field rules ---

void TFrmConfigurar::ligaRegras()
{
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, zv::guardado(this, [this] {
                mostraSecao(TreeView1->indexOfTopLevelItem(TreeView1->currentItem()));
            }));
    connect(TreeView1, &QTreeWidget::itemClicked, this, zv::guardado(this, [this](QTreeWidgetItem* item, int) {
                mostraSecao(TreeView1->indexOfTopLevelItem(item));
            }));

    const auto caixa = [this](const char* nome) { return w<QCheckBox>(QLatin1String(nome)); };
    const auto aoClicar = [this](QCheckBox* c, std::function<void(bool)> regra) {
        connect(c, &QCheckBox::clicked, this, zv::guardado(this, regra));
    };
    // Enables `dependente` while `mestre` is on; turning it off also turns the dependent off.
    const auto dependente = [this](QCheckBox* mestre, QCheckBox* dep) {
        connect(mestre, &QCheckBox::toggled, this, zv::guardado(this, [mestre, dep](bool on) {
                    dep->setEnabled(on && mestre->isEnabled());
                    if (!on)
                        dep->setChecked(false);
                }));
    };

    aoClicar(caixa("CkbEstoque"), [this, caixa](bool on) {
        if (!on || !caixa("ckbDestaque")->isChecked())
            return;
        if (zv::mensagens().pergunta(QStringLiteral(
                "Ativar essa opção desativará a configuração da Prevenda: \n  -\"Destacar os produtos que já estiverem "
                "vinculados à outra(s) prevenda(s)\".\nDeseja continuar?")))
            caixa("ckbDestaque")->setChecked(false);
        else
            caixa("CkbEstoque")->setChecked(false);
    });
    const auto destaque = [this, caixa](bool) {
        if (caixa("ckbDestaque")->isChecked() && caixa("CkbEstoque")->isChecked()) {
            zv::mensagens().avisa(QStringLiteral("Não é possível ativar essa opção enquanto a configuração \"Vender com "
                                                 "estoque negativo\" estiver ativa!"));
            caixa("ckbDestaque")->setChecked(false);
        }
    };
    aoClicar(caixa("ckbDestaque"), destaque);
    aoClicar(caixa("CbxOcultarReferencia"), destaque);
    dependente(caixa("CkbFinanceiro"), caixa("ckbFinanceiroNaConfirmacao"));
    aoClicar(caixa("ckbInformarRemarcacao"), [caixa](bool on) {
        if (!on)
            caixa("CbxRemarcarAutomaticamente")->setChecked(false);
    });
    aoClicar(caixa("CbxRemarcarAutomaticamente"), [caixa](bool on) {
        if (on)
            caixa("ckbInformarRemarcacao")->setChecked(true);
    });
    dependente(caixa("Ckb40Colunas"), caixa("CbxImprimirComprovanteDetalhado"));
    connect(caixa("Ckb80Colunas"), &QCheckBox::toggled, this, zv::guardado(this, [this, caixa](bool on) {
                if (m_carregando)
                    return;
                for (const char* nome : {"CkbTPImpressao", "chkbxPreVisualizar", "CkbPrintSetup"}) {
                    caixa(nome)->setEnabled(on);
                    if (!on)
                        caixa(nome)->setChecked(false);
                }
                if (!on) {
                    w(QStringLiteral("edtQtdPrints"))->setEnabled(false);
                    w<QLineEdit>(QStringLiteral("edtQtdPrints"))->setText(QStringLiteral("1"));
                }
            }));
    connect(caixa("CkbPrintSetup"), &QCheckBox::toggled, this, zv::guardado(this, [this](bool on) {
                if (m_carregando)
                    return;
                w(QStringLiteral("edtQtdPrints"))->setEnabled(on);
                w(QStringLiteral("LblQtdImpressoes"))->setEnabled(on);
                if (!on)
                    w<QLineEdit>(QStringLiteral("edtQtdPrints"))->setText(QStringLiteral("1"));
            }));
    dependente(caixa("CbxUsaDelivery"), caixa("CbxComanda"));
    connect(caixa("CbxCobrarServico"), &QCheckBox::toggled, this, zv::guardado(this, [this, caixa](bool on) {
                if (m_carregando)
                    return;
                w(QStringLiteral("LblServico"))->setEnabled(on);
                w(QStringLiteral("EdtCodServico"))->setEnabled(on);
                if (!on)
                    w<QLineEdit>(QStringLiteral("EdtCodServico"))->clear();
                caixa("CbxExibirGarcom")->setChecked(on);
            }));
    connect(caixa("CbxImprimirPedido"), &QCheckBox::toggled, this, zv::guardado(this, [caixa](bool on) {
                caixa("CbxPerguntarImprimirPedido")->setEnabled(on && caixa("CbxImprimirPedido")->isEnabled());
                caixa("CbxPerguntarImprimirPedido")->setChecked(false);
            }));

    // Leaving number fields.
    const auto edit = [this](const char* nome) { return w<QLineEdit>(QLatin1String(nome)); };
    const auto duasCasas = [](const QString& t) { return cfg::formataDecimal(numeroOuErro(t)); };
    for (const char* nome : {"EdtDesconto", "EdtLimite", "EdtJuros"})
        formataAoSair(edit(nome), duasCasas);
    for (const char* nome : {"EdtCustoFixo", "EdtOutrosImpostos", "edtBsCalcICMS", "edtICMSAntecipado", "EdtAliqIss"})
        formataAoSair(edit(nome), [duasCasas](const QString& t) { return duasCasas(t.trimmed().isEmpty() ? QStringLiteral("0") : t); });
    for (const CampoTela& f : campos())
        if (f.coluna.startsWith(QLatin1String("nrPgCartao")))
            formataAoSair(edit(f.controle.toLatin1().constData()), [](const QString& t) {
                double v = 0;
                return cfg::formataDecimal(cfg::leDecimal(t, v) && v > 0 ? v : 0.0);
            });
    for (const char* nome : {"edtAliquotaIcmsSimples", "EdtVersao"})
        formataAoSair(edit(nome), [](const QString& t) {
            double v = 0;
            return cfg::formataDecimal(cfg::leDecimal(t, v) && v > 0 ? v : 0.0);
        });
    AplicaFiltro(edit("EdtQtdMaxima"), Filtro::SoDigito);
    formataAoSair(edit("EdtQtdMaxima"), [duasCasas](const QString& t) { return duasCasas(t.trimmed().isEmpty() ? QStringLiteral("0") : t); });
    formataAoSair(edit("EdtQtdCopiaCartao"), [](const QString& t) {
        const int n = t.trimmed().toInt();
        return QString::number(n == 1 || n == 2 ? n : 1);
    });
    formataAoSair(edit("EdtCarencia"), [](const QString& t) {
        const QString s = t.trimmed().isEmpty() ? QStringLiteral("0") : t.trimmed();
        return QString::number(qlonglong(numeroOuErro(s))).rightJustified(3, QLatin1Char('0'));
    });
    formataAoSair(edit("MaskEdit1"), [](const QString& t) { return t.isEmpty() ? t : SoDigitos(t).rightJustified(9, QLatin1Char('0')); });
    formataAoSair(edit("EdtCasasQtd"), [](const QString& t) { return QString::number(Limita(t.trimmed().toInt(), 2, 4)); });
    formataAoSair(edit("EdtCasasPreco"), [](const QString& t) { return QString::number(Limita(t.trimmed().toInt(), 2, 10)); });
    formataAoSair(edit("EdtGarantiaPecas"), [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("30") : t; });
    formataAoSair(edit("EdtGarantiaServicos"), [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("60") : t; });
    formataAoSair(edit("EdtRetornoLigacaoOS"), [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("30") : t; });
    formataAoSair(edit("edtQtdPrints"), [](const QString& t) { return t.trimmed().isEmpty() ? QStringLiteral("1") : t; });
    for (const char* nome : {"EdtMensagemVendedor", "EdtdsObsPrevenda"})
        formataAoSair(edit(nome), [this](const QString& t) {
            auto* msg = w<QLineEdit>(QStringLiteral("EdtMensagemVendedor"));
            if (msg->text().trimmed().isEmpty())
                msg->setText(QStringLiteral("      "));
            return t;
        });
    formataAoSair(edit("EdtIEMunicipal"), [](const QString& t) { return SoDigitos(t); });
    formataAoSair(edit("EdtInscricao"), [this](const QString& t) {
        w<QLineEdit>(QStringLiteral("EdtIENDG"))->setText(SoDigitos(t));
        return SoDigitos(t);
    });
    new AoSair(edit("EdtIENDG"), [this] {
        w<QLineEdit>(QStringLiteral("EdtInscricao"))->setText(w<QLineEdit>(QStringLiteral("EdtIENDG"))->text());
    });
    AplicaFiltro(edit("EdtCodServico"), Filtro::SoDigito);
    // Default CFOPs of sales from the fiscal printer: inside the state they start with 5, outside
    // with 6; at the start of the text no other key (backspace included) gets through.
    for (const auto& [nome, primeiro] : {std::pair{"EdtCFOPD", QLatin1Char('5')}, std::pair{"EdtCFOPF", QLatin1Char('6')}}) {
        QLineEdit* cfop = edit(nome);
        AplicaFiltro(cfop, Filtro::SoDigito);
        cfop->setMaxLength(4);
        new PrimeiroDigito(cfop, primeiro);
    }

    // The service-order message keeps three lines.
    auto* memo = w<QPlainTextEdit>(QStringLiteral("memoMsgOS"));
    connect(memo, &QPlainTextEdit::textChanged, this, zv::guardado(this, [memo] {
                QStringList linhas = memo->toPlainText().split(QLatin1Char('\n'));
                if (linhas.size() <= 3)
                    return;
                linhas.removeAt(3);
                memo->setPlainText(linhas.join(QLatin1Char('\n')));
                memo->moveCursor(QTextCursor::End);
            }));
    auto* restaura = new QPushButton(QStringLiteral("Restaurar a mensagem padrão"), memo->parentWidget());
    restaura->setObjectName(QStringLiteral("SpeedButton1"));
    static_cast<QFormLayout*>(memo->parentWidget()->layout())->addRow(restaura);
    connect(restaura, &QPushButton::clicked, this, zv::guardado(this, [memo] {
                if (!memo->isReadOnly())
                    memo->setPlainText(QStringLiteral("O aparelho será entregue com a apresentação deste formulário\n"
                                                      "Período de atendimento exclusivamente no horário comercial"));
            }));

    // Regime, invoice type, NFS-e switch, line of business.
    connect(w<TGrupoOpcoes>(QStringLiteral("rgTpEmpresa")), &TGrupoOpcoes::clicado, this,
            zv::guardado(this, [this](int item) { regimeClick(item); }));
    connect(w<TGrupoOpcoes>(QStringLiteral("RGTipoNF")), &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { tipoNotaMudou(); }));
    connect(w<TGrupoOpcoes>(QStringLiteral("RgRefBarras")), &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { tipoNotaMudou(); }));
    connect(w<QComboBox>(QStringLiteral("cbxNFSe")), &QComboBox::currentIndexChanged, this, zv::guardado(this, [this](int i) {
                w(QStringLiteral("pnlConfNFSe"))->setVisible(i == 0);
            }));
    connect(w<TGrupoOpcoes>(QStringLiteral("RgRamo")), &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) {
                w(QStringLiteral("CkbQtdEstoque"))->setVisible(i == 3);
            }));

    // States and cities: the company's and the accountant's.
    connect(w<QComboBox>(QStringLiteral("CbxEstado")), &QComboBox::activated, this, zv::guardado(this, [this] {
                auto* cidade = w<QComboBox>(QStringLiteral("CbxCidade"));
                carregaCidades(cidade, w<QComboBox>(QStringLiteral("CbxEstado"))->currentText());
                cidade->setCurrentIndex(cidade->count() > 0 ? 0 : -1);
                w<QLineEdit>(QStringLiteral("EdtCdMunicipio"))
                    ->setText(codigoMunicipio(w<QComboBox>(QStringLiteral("CbxEstado"))->currentText(), cidade->currentText()));
            }));
    connect(w<QComboBox>(QStringLiteral("CbxCidade")), &QComboBox::activated, this, zv::guardado(this, [this] {
                auto* cidade = w<QComboBox>(QStringLiteral("CbxCidade"));
                w<QLineEdit>(QStringLiteral("EdtCdMunicipio"))
                    ->setText(cidade->currentIndex() < 0 ? QString()
                                                         : codigoMunicipio(w<QComboBox>(QStringLiteral("CbxEstado"))->currentText(),
                                                                           cidade->currentText()));
            }));
    connect(w<QComboBox>(QStringLiteral("CbxUF_Cont")), &QComboBox::activated, this, zv::guardado(this, [this] {
                auto* cidade = w<QComboBox>(QStringLiteral("CbxCidade_Cont"));
                carregaCidades(cidade, w<QComboBox>(QStringLiteral("CbxUF_Cont"))->currentText());
                cidade->setCurrentIndex(cidade->count() > 0 ? 0 : -1);
            }));
    connect(w<QComboBox>(QStringLiteral("CbxCidade_Cont")), &QComboBox::activated, this, zv::guardado(this, [this] {
                auto* cidade = w<QComboBox>(QStringLiteral("CbxCidade_Cont"));
                w<QLineEdit>(QStringLiteral("EdtCodMun_Cont"))
                    ->setText(cidade->currentIndex() < 0 ? QString()
                                                         : codigoMunicipio(w<QComboBox>(QStringLiteral("CbxUF_Cont"))->currentText(),
                                                                           cidade->currentText()));
            }));
    // The CNAE pair.
    connect(w<QLineEdit>(QStringLiteral("EdtcdCNAe")), &QLineEdit::textChanged, this, zv::guardado(this, [this] { cnaeDoCodigo(); }));
    connect(w<QComboBox>(QStringLiteral("CbxCNAe")), &QComboBox::activated, this, zv::guardado(this, [this] {
                auto* combo = w<QComboBox>(QStringLiteral("CbxCNAe"));
                combo->setToolTip(combo->currentText());
                w<QLineEdit>(QStringLiteral("EdtcdCNAe"))->setText(combo->currentData().toString());
            }));
}

void TFrmConfigurar::regimeClick(int item)
{
    const bool simples = item == 1 || item == 3;
    w<QLabel>(QStringLiteral("Label16"))
        ->setText(simples ? QStringLiteral("Alíquota do Simples") : QStringLiteral("Impostos federais sobre as vendas dos produtos"));
    if (item == 3)
        return;
    for (const char* nome : {"edtBsCalcICMS", "Label10", "edtAliquotaIcmsSimples", "lblAliquotaIcmsSimples"})
        w(QLatin1String(nome))->setVisible(item == 1);
}

void TFrmConfigurar::tipoNotaMudou()
{
    auto* tipo = w<TGrupoOpcoes>(QStringLiteral("RGTipoNF"));
    auto* itens = w<TGrupoOpcoes>(QStringLiteral("RgTpNota"));
    const bool eletronica = tipo->ItemIndex() == 1;
    if (eletronica) {
        itens->defineItens({QStringLiteral("20 Itens")});
        itens->setItemIndex(0);
    } else {
        itens->defineItens({QStringLiteral("20 Itens"), QStringLiteral("30 Itens")});
        itens->setItemIndex(-1);
    }
    w(QStringLiteral("pnlConfNFe"))->setVisible(eletronica);
}

void TFrmConfigurar::cnaeDoCodigo()
{
    auto* combo = w<QComboBox>(QStringLiteral("CbxCNAe"));
    const QString codigo = w<QLineEdit>(QStringLiteral("EdtcdCNAe"))->text();
    combo->setCurrentIndex(codigo.isEmpty() ? -1 : combo->findData(codigo));
    combo->setToolTip(combo->currentText());
}

void TFrmConfigurar::mostraSecao(int no)
{
    if (no < 0 || no >= NosArvore)
        return;
    if (no == SHistorico) {
        static QPointer<TFormMudancasSistema> todas;
        if (!todas) {
            todas = new TFormMudancasSistema(EstadoLogin().codigoUsuario(), true, nullptr);
            todas->setAttribute(Qt::WA_DeleteOnClose);
            todas->show();
        }
        return;
    }
    m_pilha->setCurrentWidget(m_paineis[no]);
    LblTitulo->setText(secoes()[no].legenda);
    if (TreeView1->currentItem() != TreeView1->topLevelItem(no)) {
        const QSignalBlocker bloqueio(TreeView1);
        TreeView1->setCurrentItem(TreeView1->topLevelItem(no));
    }
    if (Status == Alterar && TreeView1->hasFocus() == false)
        focaSecao();
}

// While editing, the keyboard starts in the section in view: its first field that takes input.
void TFrmConfigurar::focaSecao()
{
    QWidget* painel = m_pilha->currentWidget();
    if (!painel)
        return;
    // The form's focus chain in tab order; the first of the panel's fields that takes input.
    QWidget* w = nextInFocusChain();
    for (int passos = 0; w && w != this && passos < 20000; ++passos, w = w->nextInFocusChain()) {
        if (!painel->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(painel) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly())
            continue;
        if (qobject_cast<QAbstractScrollArea*>(w) && !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QTextEdit*>(w))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

// --- Lists ---

void TFrmConfigurar::carregaCidades(QComboBox* combo, const QString& uf)
{
    combo->clear();
    zv::db::Consulta q(db(), QStringLiteral("SELECT dsMunicipio, cdMunicipio FROM Municipio WHERE dsUF = :UF ORDER BY dsMunicipio"));
    q.executa({{"UF", uf}});
    while (q.proxima())
        combo->addItem(q.valor(0).toString(), q.valor(1));
}

// The municipality code of a city of the chosen state (a name may exist in several states).
QString TFrmConfigurar::codigoMunicipio(const QString& uf, const QString& cidade)
{
    return zv::db::escalar(db(),
                           QStringLiteral("SELECT cdMunicipio FROM Municipio WHERE dsUF = :uf AND dsMunicipio = :cidade "
                                          "ORDER BY cdMunicipio LIMIT 1"),
                           {{"uf", uf}, {"cidade", cidade}})
        .toString();
}

void TFrmConfigurar::carregaListas()
{
    for (const char* nome : {"CbxEstado", "CbxUF_Cont"}) {
        auto* combo = w<QComboBox>(QLatin1String(nome));
        combo->clear();
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsUf FROM Estado ORDER BY dsUf"));
        q.executa();
        while (q.proxima())
            combo->addItem(q.valor(0).toString());
    }
    {
        auto* combo = w<QComboBox>(QStringLiteral("CbxCNAe"));
        combo->clear();
        zv::db::Consulta q(db(), QStringLiteral("SELECT dsCNAE, cdCNAE FROM CNAE ORDER BY dsCNAE"));
        q.executa();
        while (q.proxima())
            combo->addItem(q.valor(0).toString(), q.valor(1).toString());
    }
    // Entry CSTs of PIS and COFINS (codes from 50).
    const auto cst = [this](const char* combo, const char* sql) {
        auto* c = w<QComboBox>(QLatin1String(combo));
        c->clear();
        zv::db::Consulta q(db(), QString::fromLatin1(sql));
        q.executa();
        while (q.proxima()) {
            const QString codigo = q.valor(0).toString().left(2);
            bool ok = false;
            if (codigo.toInt(&ok) > 49 && ok)
                c->addItem(codigo);
        }
    };
    cst("CbxPis", "SELECT dsPis FROM TB_PIS ORDER BY cdPis");
    cst("CbxCofins", "SELECT dsCofins FROM TB_COFINS ORDER BY cdCofins");
    carregaCidades(w<QComboBox>(QStringLiteral("CbxCidade")), QStringLiteral("SE"));
    carregaCidades(w<QComboBox>(QStringLiteral("CbxCidade_Cont")), QStringLiteral("SE"));
}

// --- Life cycle ---

void TFrmConfigurar::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    carregaListas();
    CarregaConfiguracao();
    mostraSecao(SEmpresa);
    DesabilitaEdicao();
    TreeView1->setFocus();
}

// Becoming the active child window again (after another one was): the company data is read
// afresh and the screen returns to browse mode. Coming back from a dialog is no activation.
void TFrmConfigurar::showEvent(QShowEvent* e)
{
    TFrmMdCadastro::showEvent(e);
    QMdiSubWindow* janela = janelaMdi();
    if (!janela || !janela->mdiArea() || m_vigiaAtivacao)
        return;
    m_vigiaAtivacao = true;
    m_ultimaAtiva = janela;
    connect(janela->mdiArea(), &QMdiArea::subWindowActivated, this, zv::guardado(this, [this, janela](QMdiSubWindow* ativa) {
                if (!ativa)
                    return;
                const bool voltou = ativa == janela && m_ultimaAtiva != janela;
                m_ultimaAtiva = ativa;
                if (voltou) {
                    CarregaDadosEmpresa();
                    DesabilitaEdicao();
                }
            }));
}

void TFrmConfigurar::carregaContabilista()
{
    zv::db::Consulta q(db(), QStringLiteral("SELECT * FROM Contabilista ORDER BY CDCODIGO LIMIT 1"));
    q.executa();
    const bool tem = q.proxima();
    const QSqlRecord r = q.registro();
    const auto valor = [&](const char* coluna) { return tem ? r.value(QLatin1String(coluna)).toString() : QString(); };
    for (const CampoContabilista& k : camposContabilista)
        w<QLineEdit>(QLatin1String(k.controle))->setText(valor(k.coluna));
    auto* uf = w<QComboBox>(QStringLiteral("CbxUF_Cont"));
    uf->setCurrentIndex(uf->findText(valor("DSUF")));
    if (tem && !valor("DSUF").isEmpty())
        carregaCidades(w<QComboBox>(QStringLiteral("CbxCidade_Cont")), valor("DSUF"));
    w<QComboBox>(QStringLiteral("CbxCidade_Cont"))->setCurrentText(valor("DSCIDADE"));
    w<QLineEdit>(QStringLiteral("EdtCodMun_Cont"))->setText(valor("COD_MUN"));
}

void TFrmConfigurar::carregaCampo(const CampoTela& f, const QVariant& v)
{
    const cfg::Coluna* c = cfg::coluna(f.coluna);
    QWidget* ctl = controleDaColuna(f.coluna);
    if (!c || !ctl)
        return;
    if (auto* caixa = qobject_cast<QCheckBox*>(ctl)) {
        caixa->setChecked(cfg::marcado(*c, v));
    } else if (auto* rg = qobject_cast<TGrupoOpcoes*>(ctl)) {
        rg->setItemIndex(cfg::item(*c, v));
    } else if (auto* combo = qobject_cast<QComboBox*>(ctl)) {
        if (c->tipo == cfg::Tipo::Codigo) {
            combo->setCurrentIndex(cfg::item(*c, v));
        } else {
            const QString t = v.toString();
            combo->setCurrentIndex(combo->findText(t));
            if (combo->isEditable())
                combo->setCurrentText(t);
        }
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(ctl)) {
        memo->setPlainText(cfg::texto(*c, v));
    } else if (auto* e = qobject_cast<QLineEdit*>(ctl)) {
        QString t = cfg::texto(*c, v);
        if (c->tipo == cfg::Tipo::Senha) {
            e->clear();
            e->setPlaceholderText(v.toString().isEmpty() ? QString() : TextoMantida);
            return;
        }
        if (c->nome == QLatin1String("Campo_12") && !v.isNull())
            t = t.rightJustified(3, QLatin1Char('0'));
        e->setText(t);
    } else if (auto* logo = qobject_cast<QLabel*>(ctl)) {
        // A null logo leaves the picture as it was.
        const QByteArray bytes = v.toByteArray();
        QImage img;
        if (!v.isNull() && !bytes.isEmpty() && img.loadFromData(bytes)) {
            m_logo = bytes;
            m_logoVisivel = true;
            logo->setPixmap(QPixmap::fromImage(img));
            logo->show();
        }
    }
}

// The company data, read afresh each time the screen becomes the active window again.
void TFrmConfigurar::CarregaDadosEmpresa()
{
    m_carregando = true;
    const auto fim = qScopeGuard([this] { m_carregando = false; });
    const QSqlRecord r = LeConfiguracao(db());
    for (const CampoTela& f : campos()) {
        if (f.secao != SEmpresa && f.secao != SNDG && f.coluna != QLatin1String("IESubsTributaria"))
            continue;
        if (f.coluna == QLatin1String("dsCidade"))
            carregaCidades(w<QComboBox>(QStringLiteral("CbxCidade")), r.value(QStringLiteral("dsUf")).toString());
        carregaCampo(f, r.indexOf(f.coluna) < 0 ? QVariant() : r.value(f.coluna));
    }
    w<QLineEdit>(QStringLiteral("EdtIENDG"))->setText(r.value(QStringLiteral("dsInscricao")).toString());
    cnaeDoCodigo();
}

void TFrmConfigurar::CarregaConfiguracao()
{
    m_carregando = true;
    const auto fim = qScopeGuard([this] { m_carregando = false; });
    carregaContabilista();
    const QSqlRecord r = LeConfiguracao(db());
    const auto valor = [&r](const QString& coluna) {
        const int i = r.indexOf(coluna);
        return i < 0 ? QVariant() : r.value(i);
    };
    // The company's city list is the stored state's.
    carregaCidades(w<QComboBox>(QStringLiteral("CbxCidade")), valor(QStringLiteral("dsUf")).toString());

    for (const CampoTela& f : campos())
        carregaCampo(f, valor(f.coluna));
    w<QLineEdit>(QStringLiteral("EdtIENDG"))->setText(valor(QStringLiteral("dsInscricao")).toString());
    w<QLineEdit>(QStringLiteral("EdtMunicipio"))->setText(valor(QStringLiteral("Codigo_Municipio")).toString());
    cnaeDoCodigo();
    aplicaRegrasDeExibicao();
}

void TFrmConfigurar::aplicaRegrasDeExibicao()
{
    const int regime = w<TGrupoOpcoes>(QStringLiteral("rgTpEmpresa"))->ItemIndex();
    w<QLabel>(QStringLiteral("Label16"))
        ->setText(regime == 1 ? QStringLiteral("Alíquota do Simples") : QStringLiteral("Impostos federais sobre as vendas dos produtos"));
    for (const char* nome : {"edtBsCalcICMS", "Label10", "edtAliquotaIcmsSimples", "lblAliquotaIcmsSimples"})
        w(QLatin1String(nome))->setVisible(regime == 1);
    w(QStringLiteral("CkbQtdEstoque"))->setVisible(w<TGrupoOpcoes>(QStringLiteral("RgRamo"))->ItemIndex() == 3);
    w(QStringLiteral("pnlConfNFe"))->setVisible(w<TGrupoOpcoes>(QStringLiteral("RGTipoNF"))->ItemIndex() == 1);
    w(QStringLiteral("pnlConfNFSe"))->setVisible(w<QComboBox>(QStringLiteral("cbxNFSe"))->currentIndex() == 0);
    auto* imprimir = w<QCheckBox>(QStringLiteral("CbxImprimirPedido"));
    w(QStringLiteral("CbxPerguntarImprimirPedido"))->setEnabled(imprimir->isChecked() && imprimir->isEnabled());
}

void TFrmConfigurar::HabilitaCampos(bool habilita)
{
    // Every field of the sections: edits writable, boxes, groups and lists enabled.
    for (QWidget* host : std::as_const(m_conteudos)) {
        if (!host)
            continue;
        for (QWidget* x : host->findChildren<QWidget*>()) {
            if (x->property("somenteLeitura").toBool() || (m_ferramentas && m_ferramentas->isAncestorOf(x)))
                continue;
            if (auto* e = qobject_cast<QLineEdit*>(x)) {
                if (qobject_cast<QComboBox*>(e->parentWidget()))
                    continue;
                e->setReadOnly(!habilita);
                pintaSomenteLeitura(e, !habilita);
            } else if (auto* m = qobject_cast<QPlainTextEdit*>(x)) {
                m->setReadOnly(!habilita);
                pintaSomenteLeitura(m, !habilita);
            } else if (qobject_cast<QAbstractButton*>(x) || qobject_cast<QComboBox*>(x)) {
                if (!qobject_cast<QRadioButton*>(x))
                    x->setEnabled(habilita);
            } else if (qobject_cast<TGrupoOpcoes*>(x)) {
                x->setEnabled(habilita);
            }
        }
    }
    if (!habilita)
        return;
    // Edit-mode exceptions.
    const bool pisCofins = EstadoLogin().tpEmpresa == QLatin1String("N") || EstadoLogin().tpEmpresa == QLatin1String("R");
    w(QStringLiteral("CbxPis"))->setEnabled(pisCofins);
    w(QStringLiteral("CbxCofins"))->setEnabled(pisCofins);
    const auto ligado = [this](const char* nome) { return w<QCheckBox>(QLatin1String(nome))->isChecked(); };
    w(QStringLiteral("ckbFinanceiroNaConfirmacao"))->setEnabled(ligado("CkbFinanceiro"));
    for (const char* nome : {"CkbTPImpressao", "chkbxPreVisualizar", "CkbPrintSetup"})
        w(QLatin1String(nome))->setEnabled(ligado("Ckb80Colunas"));
    w(QStringLiteral("edtQtdPrints"))->setEnabled(ligado("CkbPrintSetup"));
    w(QStringLiteral("CbxImprimirComprovanteDetalhado"))->setEnabled(ligado("Ckb40Colunas"));
    w(QStringLiteral("CbxComanda"))->setEnabled(ligado("CbxUsaDelivery"));
    if (!ligado("CbxUsaDelivery"))
        w<QCheckBox>(QStringLiteral("CbxComanda"))->setChecked(false);
    w(QStringLiteral("EdtCodServico"))->setEnabled(ligado("CbxCobrarServico"));
    w(QStringLiteral("CbxPerguntarImprimirPedido"))->setEnabled(ligado("CbxImprimirPedido"));
    w<TGrupoOpcoes>(QStringLiteral("RgComissao"))->habilitaItem(1, false);
    // The NF-e and NFS-e transport settings open only with the technician's password.
    for (const char* nome : {"RgTpAmbiente", "BtnCertificado", "cbbDllEnvioNF", "cbxAmbienteNFs", "cbxProvedorNFSe"})
        w(QLatin1String(nome))->setEnabled(false);
    // Counter edits wait for their boxes.
    for (const char* nome : {"EdtNumNota", "EdtNumNotaServico", "EdtNumNota_S1", "EdtNumNota_SD1", "edtNumNotaConsumidor"})
        w(QLatin1String(nome))->setEnabled(false);
    w(QStringLiteral("CbxSerie"))->setEnabled(false);
}

void TFrmConfigurar::HabilitaEdicao()
{
    HabilitaCampos(true);
    BtnMdSalvar->setEnabled(true);
    BtnMdCancelar->setEnabled(true);
    BtnMdAlterar->setEnabled(false);
}

void TFrmConfigurar::DesabilitaEdicao()
{
    HabilitaCampos(false);
    auto* nfc = w<QCheckBox>(QStringLiteral("ckbNumeroNotaConsumidor"));
    nfc->setChecked(false);
    w<QLineEdit>(QStringLiteral("edtNumNotaConsumidor"))->clear();
    w<QComboBox>(QStringLiteral("CbxSerie"))->setCurrentIndex(-1);
    for (const char* nome : {"EdtNumNota", "EdtNumNotaServico", "EdtNumNota_S1", "EdtNumNota_SD1", "edtNumNotaConsumidor"})
        w(QLatin1String(nome))->setEnabled(false);
    w(QStringLiteral("CbxSerie"))->setEnabled(false);
    for (const char* nome : {"EdtSenha", "EdtSenha2"})
        w<QLineEdit>(QLatin1String(nome))->clear();
    Status = Padrao;
    BtnMdSalvar->setEnabled(false);
    BtnMdCancelar->setEnabled(false);
    BtnMdAlterar->setEnabled(true);
}

void TFrmConfigurar::BtnMdAlterarClick()
{
    TFrmMdCadastro::BtnMdAlterarClick();
    if (Status == Alterar) {
        HabilitaEdicao();
        focaSecao();
    }
}

void TFrmConfigurar::Help1Click()
{
    TFrmMdCadastro::Help1Click();
    AbreAjuda(42);
}

void TFrmConfigurar::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    CarregaConfiguracao();
    DesabilitaEdicao();
}

// --- Save ---

bool TFrmConfigurar::numeroJaUsado(const QString& numero, const QString& serie, bool consumidor)
{
    if (consumidor)
        return !zv::db::escalar(db(), QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsLancamento = :n AND dsModelo = '65' LIMIT 1"),
                                {{"n", numero}})
                    .isNull();
    return !zv::db::escalar(db(),
                            QStringLiteral("SELECT dsLancamento FROM Lancto WHERE dsLancamento = :n AND dsCFOP IS NOT NULL "
                                           "AND dsCFOP <> '0000' AND AIDF IS NOT NULL AND dsStatus IN ('X', 'E', '3', 'M', "
                                           "'H', 'I', 'J', 'K', 'L') AND dsSerie = :serie LIMIT 1"),
                            {{"n", numero}, {"serie", serie}})
                .isNull();
}

bool TFrmConfigurar::ValidaCampos()
{
    // Required company fields.
    for (const cfg::Coluna& c : cfg::colunas()) {
        if (!c.obrigatorio || !textoDe(controleDaColuna(c.nome)).trimmed().isEmpty())
            continue;
        mostraSecao(SEmpresa);
        zv::mensagens().avisa(MensagemCampoObrigatorio(controleDaColuna(c.nome)));
        controleDaColuna(c.nome)->setFocus();
        return false;
    }
    // A next invoice number already used.
    struct Contador {
        const char* caixa;
        const char* edit;
        const char* serie;
        bool consumidor;
        const char* mensagem;
    };
    const Contador contadores[] = {
        {"CkbNumeroNota", "EdtNumNota", "01", false, "Número da nota fiscal já existe!"},
        {"ckbNumeroNotaConsumidor", "edtNumNotaConsumidor", "", true, "Número da nota fiscal já existe!"},
        {"CkbNumeroNota_SD1", "EdtNumNota_SD1", "D1", false, "Número da nota fiscal série D1 já existe!"},
        {"CkbNumeroNota_S1", "EdtNumNota_S1", "1", false, "Número da nota fiscal série 1 já existe!"},
    };
    for (const Contador& k : contadores) {
        if (!w<QCheckBox>(QLatin1String(k.caixa))->isChecked())
            continue;
        auto* e = w<QLineEdit>(QLatin1String(k.edit));
        if (numeroJaUsado(e->text(), QLatin1String(k.serie), k.consumidor)) {
            zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QString::fromUtf8(k.mensagem));
            e->selectAll();
            e->setFocus();
            return false;
        }
    }
    // The service charge needs an existing service product.
    if (w<QCheckBox>(QStringLiteral("CbxCobrarServico"))->isChecked()) {
        auto* servico = w<QLineEdit>(QStringLiteral("EdtCodServico"));
        QString erro;
        if (servico->text().trimmed().isEmpty())
            erro = QStringLiteral("Digite o código do serviço!");
        else if (zv::db::escalar(db(), QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto = :c"),
                                 {{"c", servico->text().trimmed().toLongLong()}})
                     .isNull())
            erro = QStringLiteral("O código do serviço digitado não existe no cadastro de produtos!");
        if (!erro.isEmpty()) {
            mostraSecao(SDelivery);
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, erro, QStringLiteral("Atenção"));
            servico->setFocus();
            return false;
        }
    }
    return true;
}

QVariant TFrmConfigurar::valorDoControle(const cfg::Coluna& c, bool& escreve) const
{
    escreve = true;
    QWidget* ctl = controleDaColuna(c.nome);
    if (auto* caixa = qobject_cast<QCheckBox*>(ctl))
        return cfg::valorMarca(c, caixa->isChecked());
    if (c.tipo == cfg::Tipo::Codigo) {
        int item = -1;
        if (auto* rg = qobject_cast<TGrupoOpcoes*>(ctl))
            item = rg->ItemIndex();
        else if (auto* combo = qobject_cast<QComboBox*>(ctl))
            item = combo->currentIndex();
        const QVariant v = cfg::valorItem(c, item);
        escreve = v.isValid();
        return v;
    }
    if (c.tipo == cfg::Tipo::Imagem)
        return m_logoVisivel && !m_logo.isEmpty() ? QVariant(m_logo) : QVariant(QMetaType::fromType<QByteArray>());
    const QString t = textoDe(ctl);
    if (c.tipo == cfg::Tipo::Senha) {
        // An empty edit keeps the stored secret.
        escreve = !t.isEmpty();
        return zv::segredos::cifra(t);
    }
    if (c.nome == QLatin1String("dsCSC"))
        return t.toUpper();
    if (c.nome == QLatin1String("EndServer"))
        return t.trimmed();
    if (c.nome == QLatin1String("CasasQtd"))
        return Limita(t.trimmed().toInt(), 2, 4);
    if (c.nome == QLatin1String("CasasPreco"))
        return Limita(t.trimmed().toInt(), 2, 10);
    return cfg::valorTexto(c, t);
}

void TFrmConfigurar::salvaDentroDaTransacao(bool zeraConsumo, int regimeAntigo, int regimeNovo, QStringList& mensagens)
{
    const QSqlDatabase banco = db();
    if (zeraConsumo) {
        zv::admin::regime::zeraEstoqueConsumo(banco);
        mensagens << QStringLiteral("Cadastro de produtos de consumo atualizado com sucesso.");
    }
    if (regimeAntigo != regimeNovo)
        mensagens << zv::admin::regime::aplicaTroca(banco, regimeAntigo, regimeNovo, EstadoLogin().cdUsuario);

    // Counters: the typed number is the next document's, the table keeps the last one used.
    const auto numero = [this](const char* edit) {
        const QString t = w<QLineEdit>(QLatin1String(edit))->text().trimmed();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (!ok)
            throw zv::Erro(QStringLiteral("'%1' não é um número inteiro válido.").arg(t));
        return n - 1;
    };
    const auto marcada = [this](const char* caixa) { return w<QCheckBox>(QLatin1String(caixa))->isChecked(); };
    if (marcada("CkbNumeroNota"))
        zv::contadores::defineUltimos(banco, {{QStringLiteral("nrNota"), numero("EdtNumNota")}});
    if (marcada("ckbNumeroNotaConsumidor")) {
        const QString serie = w<QComboBox>(QStringLiteral("CbxSerie"))->currentText().trimmed();
        if (!serie.isEmpty())
            zv::contadores::defineUltimoNFC(banco, serie, numero("edtNumNotaConsumidor"));
    }
    if (marcada("CkbNumeroNotaServico")) {
        const qlonglong n = numero("EdtNumNotaServico");
        zv::contadores::defineUltimos(banco, {{QStringLiteral("nrNotaServico"), n}, {QStringLiteral("nrLote"), n}});
    }
    if (marcada("CkbNumeroNota_S1"))
        zv::contadores::defineUltimos(banco, {{QStringLiteral("nrNotaGrande"), numero("EdtNumNota_S1")}});
    if (marcada("CkbNumeroNota_SD1"))
        zv::contadores::defineUltimos(banco, {{QStringLiteral("nrNotaD1"), numero("EdtNumNota_SD1")}});

    // The accountant: one row, inserted the first time.
    {
        QList<QPair<QString, QVariant>> valores;
        for (const CampoContabilista& k : camposContabilista)
            valores << qMakePair(QLatin1String(k.coluna), QVariant(w<QLineEdit>(QLatin1String(k.controle))->text()));
        valores << qMakePair(QStringLiteral("COD_MUN"), QVariant(w<QLineEdit>(QStringLiteral("EdtCodMun_Cont"))->text().left(7)))
                << qMakePair(QStringLiteral("DSCIDADE"), QVariant(w<QComboBox>(QStringLiteral("CbxCidade_Cont"))->currentText()))
                << qMakePair(QStringLiteral("DSUF"), QVariant(w<QComboBox>(QStringLiteral("CbxUF_Cont"))->currentText().left(2)));
        zv::contadores::gravaContabilista(banco, valores);
    }

    // The configuration row: every column the screen edits (column names are fixed in code).
    const QVariant aliquotaCredito = [this] {
        bool escreve = true;
        return valorDoControle(*cfg::coluna(QStringLiteral("BsCalcICMSSubst")), escreve);
    }();
    {
        QList<QPair<QString, QVariant>> valores;
        for (const cfg::Coluna& c : cfg::colunas()) {
            if (c.nome == QLatin1String("nrAmbienteNDG") || c.nome == QLatin1String("nrSenhaNDG"))
                continue;
            bool escreve = true;
            const QVariant v = valorDoControle(c, escreve);
            if (!escreve)
                continue;
            valores << qMakePair(c.nome, v);
        }
        TDAOCodigoST::defineAliquotaCreditoSimples(banco, aliquotaCredito);
        zv::configuracao::gravaColunas(banco, valores);
    }

    // Only the hospital-supplies line of business may edit stock in the product registry.
    if (zv::admin::regime::PegaRamoAtividade(banco) != QLatin1String("H"))
        zv::admin::regime::BloqueiaAlteracaoEstoque(banco);

    // State portal; an empty password edit keeps the stored password.
    {
        bool escreve = true;
        const QVariant ambiente = valorDoControle(*cfg::coluna(QStringLiteral("nrAmbienteNDG")), escreve);
        bool escreveSenha = true;
        const QVariant senha = valorDoControle(*cfg::coluna(QStringLiteral("nrSenhaNDG")), escreveSenha);
        zv::configuracao::gravaColunas(banco, {{QStringLiteral("nrAmbienteNDG"), ambiente},
                                               {QStringLiteral("dsInscricao"), w<QLineEdit>(QStringLiteral("EdtIENDG"))->text().left(18)}});
        if (escreveSenha)
            zv::configuracao::gravaColuna(banco, QStringLiteral("nrSenhaNDG"), senha);
    }
    // Passwords still kept in an older form (scrambled, shifted, as typed) are encrypted now.
    zv::segredos::recifraConfiguracao(banco);

    // The two cost percentages go to every product that differs.
    {
        bool escreve = true;
        const QVariant outros = valorDoControle(*cfg::coluna(QStringLiteral("NrOutrosImpostos")), escreve);
        const QVariant custo = valorDoControle(*cfg::coluna(QStringLiteral("NrCustoFixo")), escreve);
        zv::db::executa(banco,
                        QStringLiteral("UPDATE Produto SET nrOutrosImpostos = :outros, nrCustoFixo = :custo "
                                       "WHERE nrOutrosImpostos <> :outros2 OR nrCustoFixo <> :custo2"),
                        {{"outros", outros}, {"custo", custo}, {"outros2", outros}, {"custo2", custo}});
    }

    // Fiscal-printer reductions carry the company's CNPJ and registration.
    zv::db::executa(banco, QStringLiteral("UPDATE reducaoz_R1 SET dsCnpjUsuario = :cnpj, dsIeUsuario = :ie"),
                    {{"cnpj", SoDigitos(w<QLineEdit>(QStringLiteral("EdtCgc"))->text()).left(20)},
                     {"ie", SoDigitos(w<QLineEdit>(QStringLiteral("EdtIENDG"))->text()).left(18)}});

    // Audit: the table as it now stands, without secrets.
    GravaEvento(QStringLiteral("Alteração nas configurações do sistema"), {}, QStringLiteral("14"), {}, {}, xmlAuditoria(banco));
}

QVariant TFrmConfigurar::Salva()
{
    // The write asks the change right itself, whatever put the screen in edit mode.
    if (VerificaPermissao(QString::number(zv::admin::TagConfiguracao), QStringLiteral("A")) != QLatin1String("S")) {
        BtnMdCancelarClick();
        return {};
    }
    // Every question before the transaction.
    bool zera = false;
    if (!w<QCheckBox>(QStringLiteral("chkbxConsumo"))->isChecked() && EstadoLogin().campo_55 != QLatin1String("07"))
        zera = zv::mensagens().pergunta(QStringLiteral("Deseja zerar o estoque dos produtos de uso e consumo?"));
    auto* rg = w<TGrupoOpcoes>(QStringLiteral("rgTpEmpresa"));
    const int antigo = zv::admin::regime::itemDaLetra(EstadoLogin().tpEmpresa);
    int novo = rg->ItemIndex() < 0 ? antigo : rg->ItemIndex();
    if (EstadoLogin().Campo_15 == QLatin1String("0")) {
        novo = antigo; // no rewrite of the registries; the chosen letter is still stored
    } else if (novo != antigo) {
        const bool confirma =
            zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja alterar o Regime Tributário da Empresa? \nEsta "
                                                    "alteração mudará os campos relativos a Tributação de todos seus produtos. "
                                                    "Continuar a alteração?"))
            && zv::mensagens().pergunta(QStringLiteral("Esta alteração de Regime Tributário fará uma grande alteração nos seus "
                                                       "cadastros, continuar?"));
        if (!confirma) {
            rg->setItemIndex(antigo);
            regimeClick(antigo);
            novo = antigo;
        } else if (zv::admin::regime::blocos(antigo, novo).contains(QLatin1Char('B'))) {
            // Leaving the simplified regime zeroes its credit rate.
            w<QLineEdit>(QStringLiteral("edtBsCalcICMS"))->setText(QStringLiteral("0.00"));
        }
    }

    QStringList depois;
    QString falha;
    try {
        zv::db::Transacao transacao(db());
        salvaDentroDaTransacao(zera, antigo, novo, depois);
        transacao.confirma();
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmConfigurar.BtnMdSalvarClick"), zv::detalheDe(e));
        falha = zv::mensagemDe(e);
    }
    if (falha.isEmpty()) {
        for (const QString& m : std::as_const(depois))
            zv::mensagens().informa(m);
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Alteração Ok!"), QStringLiteral("Informação"));
    } else {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, QStringLiteral("Não foi possivel alterar os dados! ") + falha,
                               QStringLiteral("Informação"));
        TFrmMdCadastro::BtnMdCancelarClick();
    }
    CarregaConfiguracao();
    DesabilitaEdicao();
    // The new values apply at once: the login copy is refreshed from the stored row.
    EstadoLogin().carregaConfiguracao(db());
    return 1;
}

QString TFrmConfigurar::xmlAuditoria(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT * FROM Configuracao ORDER BY cdConfiguracao"));
    q.executa();
    QString xml = QStringLiteral("<Root>");
    while (q.proxima()) {
        const QSqlRecord r = q.registro();
        xml += QStringLiteral("<row>");
        for (int i = 0; i < r.count(); ++i) {
            if (r.isNull(i))
                continue;
            const QString nome = nomeDeclarado(r.fieldName(i));
            if (nome.compare(QLatin1String("LogoMarca"), Qt::CaseInsensitive) == 0)
                continue;
            const QString valor = ehSegredo(nome) ? QStringLiteral("****") : r.value(i).toString();
            xml += QLatin1Char('<') + nome + QLatin1Char('>') + valor.toHtmlEscaped() + QStringLiteral("</") + nome + QLatin1Char('>');
        }
        xml += QStringLiteral("</row>");
    }
    xml += QStringLiteral("</Root>");
    return xml;
}
