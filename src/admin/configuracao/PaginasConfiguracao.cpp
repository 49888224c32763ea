/*
 * Builds the widgets of the configuration screen from tables and carries stored values into them
 * and back out. The constructor creates the section pages first, then the controls of the field
 * table, and after that the special pages, which add to existing groups and look up controls
 * already made. Two indexes are filled on the way: groups by section and title, and controls by
 * lower-case column. Loading goes through the column index in carregaCampo, while estado reads
 * back by object name, so renaming a control changes the key under which its value is reported.
 */
#include "admin/configuracao/PaginasConfiguracao.h"

#include "admin/configuracao/FerramentasConfiguracao.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/ColunasConfiguracao.h"
#include "frame/util/FiltrosTecla.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace zv::admin::configuracao;
namespace cfg = zv::configuracao;

namespace {

// Shown as a placeholder only, so the text of the box stays empty and estado reports an empty
// string, not this word.
const QString TextoSenhaMantida = QStringLiteral("(mantida)");

// Labels that rules of the screen change or enable by name.
QString nomeRotuloDoControle(const QString& controle)
{
    // The match is exact, upper and lower case included, so the spelling here must be that of the
    // field table.
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("EdtOutrosImpostos"), QStringLiteral("Label16")},
        {QStringLiteral("edtBsCalcICMS"), QStringLiteral("Label10")},
        {QStringLiteral("edtAliquotaIcmsSimples"), QStringLiteral("lblAliquotaIcmsSimples")},
        {QStringLiteral("EdtCodServico"), QStringLiteral("LblServico")},
        {QStringLiteral("edtQtdPrints"), QStringLiteral("LblQtdImpressoes")},
    };
    // Outside the table the whole control name is kept behind the prefix: "EdtX" gives "LblEdtX".
    return nomes.value(controle, QStringLiteral("Lbl") + controle);
}

// Inner panels that rules show and hide by name.
QString nomeDoGrupo(int secao, const QString& titulo)
{
    // The fixed names need both the section and the title; the title "NF-e" in another section
    // falls through to "GrpNFe".
    if (secao == SNFe && titulo == QLatin1String("NF-e"))
        return QStringLiteral("pnlConfNFe");
    if (secao == SNFSe && titulo == QLatin1String("NFS-e"))
        return QStringLiteral("pnlConfNFSe");
    // Spaces, punctuation and accented letters are dropped, so "Numeração" gives "GrpNumerao". The
    // section is not part of the name: equal titles in two sections give equal names.
    QString nome = QStringLiteral("Grp");
    for (QChar c : titulo)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            nome += c;
    return nome;
}

} // namespace

// The order of the calls matters. montaSecoes makes the hosts that grupo fills, and montaCampos
// must run before montaLogo and montaTecnico, which use the logo label and the certificate boxes
// it created.
TPaginasConfiguracao::TPaginasConfiguracao(QWidget* tela)
    : QObject(tela)
    , m_tela(tela)
{
    montaSecoes();
    montaCampos();
    montaContadores();
    montaContabilista();
    montaLogo();
    montaTecnico();

    // The tools of the version section below its field.
    m_ferramentas = zv::admin::criaPainelAtualizacao(conteudo(SAtualizacao));
    conteudo(SAtualizacao)->layout()->addWidget(m_ferramentas);
    // The stretch goes in after the last widget and keeps the groups packed at the top; a group
    // created later would land below it. The history section has no host and is skipped.
    for (QWidget* host : std::as_const(m_conteudos))
        if (host)
            static_cast<QVBoxLayout*>(host->layout())->addStretch(1);

    // The tree spans both rows on the left, with the title above the pages on the right. Only the
    // page cell stretches, so a larger window gives its space to the fields.
    auto* grade = new QGridLayout(m_centro);
    grade->setContentsMargins(0, 0, 0, 0);
    grade->addWidget(m_arvore, 0, 0, 2, 1);
    grade->addWidget(m_titulo, 0, 1);
    grade->addWidget(m_pilha, 1, 1);
    grade->setRowStretch(1, 1);
    grade->setColumnStretch(1, 1);
}

// Creates the tree, the title and the stack. The history section gets no page and the stack ends
// with a page that is in neither list, so a stack index is not a section number: go through
// painel() to reach a section's page.
void TPaginasConfiguracao::montaSecoes()
{
    m_centro = new QWidget(m_tela);
    m_centro->setObjectName(QStringLiteral("PnlConfiguracao"));
    m_arvore = new QTreeWidget(m_centro);
    m_arvore->setObjectName(QStringLiteral("TreeView1"));
    m_arvore->setHeaderHidden(true);
    m_arvore->setFixedWidth(225);
    m_arvore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Node i takes the caption of entry i of the section table, so the order of the table is the
    // order of the tree.
    for (int i = 0; i < NosArvore; ++i)
        new QTreeWidgetItem(m_arvore, QStringList{secoes()[i].legenda});
    m_titulo = new QLabel(QStringLiteral("Configurações"), m_centro);
    m_titulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont fonte = m_titulo->font();
    fonte.setBold(true);
    fonte.setPointSizeF(fonte.pointSizeF() * 1.3);
    m_titulo->setFont(fonte);

    m_pilha = new QStackedWidget(m_centro);
    m_pilha->setObjectName(QStringLiteral("PnlPaineis"));
    m_pilha->setMinimumSize(566, 466);
    for (int s = 0; s < QuantidadeSecoes; ++s) {
        // The null entries keep both lists aligned with the section numbers; without them each
        // later section would return its neighbour's panel.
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
        // The layout has to be in place before setWidget, or widgets added later would not show.
        // The host is created without a parent because the scroll area takes ownership of it.
        new QVBoxLayout(host);
        area->setWidget(host);
        m_pilha->addWidget(area);
        m_paineis << area;
        m_conteudos << host;
    }
    m_pilha->addWidget(zv::admin::criaPainelChavesQuillon(m_pilha));
}

// Returns the form box of a title within a section, creating it on the first request. Later
// requests get the same box, which lets the special pages add rows to a group begun by the field
// table. Boxes stack in the order they are first asked for. The section must have a host, so the
// history one cannot be used.
QWidget* TPaginasConfiguracao::grupo(int secao, const QString& titulo)
{
    const QString chave = QString::number(secao) + QLatin1Char('/') + titulo;
    if (QWidget* g = m_grupos.value(chave))
        return g;
    QWidget* host = conteudo(secao);
    QWidget* g;
    // Fields without a group title share one frameless widget per section, cached under a key such
    // as "3/".
    if (titulo.isEmpty()) {
        g = new QWidget(host);
        g->setObjectName(secoes()[secao].painel + QStringLiteral("Campos"));
    } else {
        auto* box = new QGroupBox(titulo, host);
        box->setObjectName(nomeDoGrupo(secao, titulo));
        g = box;
    }
    auto* form = new QFormLayout(g);
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    host->layout()->addWidget(g);
    m_grupos.insert(chave, g);
    return g;
}

// The target must come from grupo, because its layout is cast to a form layout without a check.
void TPaginasConfiguracao::adicionaLinha(QWidget* alvo, const QString& legenda, QWidget* w, const QString& nomeRotulo)
{
    auto* form = static_cast<QFormLayout*>(alvo->layout());
    // A check box or option group shows its own caption, so it takes the full width. No label is
    // created on this path and nomeRotulo goes unused, so a lookup by that name finds nothing.
    if (legenda.isEmpty() || qobject_cast<QCheckBox*>(w) || qobject_cast<TGrupoOpcoes*>(w)) {
        form->addRow(w);
        return;
    }
    auto* rotulo = new QLabel(legenda, alvo);
    rotulo->setObjectName(nomeRotulo);
    rotulo->setWordWrap(legenda.size() > 45);
    rotulo->setBuddy(w);
    form->addRow(rotulo, w);
}

// Makes the widget for a field. A ListaTexto field is decided by the field table, whatever the
// column type; otherwise the column type chooses. The caller places the result in a row or hides
// it.
QWidget* TPaginasConfiguracao::criaControle(const cfg::Coluna& c, const CampoTela& f, QWidget* pai)
{
    QWidget* w = nullptr;
    // Captions of the field table replace the column's codes as the visible items. Their order
    // must agree with the index cfg::item returns, since carregaCampo selects by position.
    const QStringList itens = f.itens.isEmpty() ? c.codigos : f.itens;
    if (f.tipo == Controle::ListaTexto) {
        auto* combo = new QComboBox(pai);
        combo->setEditable(true);
        // Without this, pressing Enter on a typed text would add it to the list.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The chosen or typed text is what is stored: no longer than the column.
        if (c.largura > 0)
            limitaAColuna(combo, QStringLiteral("Configuracao"), c.nome);
        w = combo;
    } else if (c.tipo == cfg::Tipo::Marca) {
        w = new QCheckBox(f.legenda, pai);
        w->setToolTip(f.legenda);
    } else if (c.tipo == cfg::Tipo::Codigo) {
        // The prefix of the control name, in either case, picks option buttons instead of a
        // drop-down list.
        if (f.controle.startsWith(QLatin1String("rg"), Qt::CaseInsensitive)) {
            auto* rg = new TGrupoOpcoes(f.controle, f.legenda, itens, pai, Qt::Vertical);
            rg->layout()->setSpacing(2);
            w = rg;
        } else {
            auto* combo = new QComboBox(pai);
            combo->addItems(itens);
            // Adding items to an empty list selects the first one; this undoes it, so a field with
            // no value loaded reads as -1 and not as the first code.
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
        // A text is stored as typed (digits, secrets and numbers are rewritten by the save).
        if (c.largura > 0 && c.tipo == cfg::Tipo::Texto)
            limitaAColuna(e, QStringLiteral("Configuracao"), c.nome);
        else if (c.largura > 0)
            e->setMaxLength(c.largura);
        switch (c.tipo) {
        case cfg::Tipo::Inteiro:
        case cfg::Tipo::Digitos:
            AplicaFiltro(e, Filtro::SoDigito);
            e->setMaximumWidth(160);
            break;
        case cfg::Tipo::Decimal:
        case cfg::Tipo::Dinheiro:
            // A rate (two decimals, no thousands points) or an amount, as long as its column keeps it.
            e->setMaximumWidth(120);
            e->setAlignment(Qt::AlignRight);
            ligaNumeroAColuna(e, c.tipo == cfg::Tipo::Decimal ? TipoNumero::Taxa : TipoNumero::Valor, QStringLiteral("Configuracao"),
                              c.nome, 2, c.largura);
            break;
        case cfg::Tipo::Senha:
            e->setEchoMode(QLineEdit::Password);
            break;
        default:
            break;
        }
        // This changes the display alone. Leaving the box empty on load depends on the Senha type,
        // not on this flag.
        if (c.segredo)
            e->setEchoMode(QLineEdit::Password);
        w = e;
    }
    // Set for all kinds in one place, since estado ignores widgets without a name.
    w->setObjectName(f.controle);
    return w;
}

// Walks the field table in order, so the order of the table is the order of rows on the screen. A
// field whose column is unknown gets no control. If two fields name the same column, the index
// keeps the later one.
void TPaginasConfiguracao::montaCampos()
{
    for (const CampoTela& f : campos()) {
        const cfg::Coluna* c = cfg::coluna(f.coluna);
        if (!c)
            continue;
        QWidget* alvo = grupo(f.secao, f.grupo);
        QWidget* w = criaControle(*c, f, alvo);
        m_controles.insert(f.coluna.toLower(), w);
        // A hidden field gets no row but stays indexed and named, so it is still loaded and read.
        // Outside a layout it would otherwise be drawn over the corner of its group.
        if (f.tipo == Controle::Oculto) {
            w->hide();
            continue;
        }
        if (c->tipo == cfg::Tipo::Imagem)
            continue; // placed with its buttons (montaLogo)
        adicionaLinha(alvo, f.legenda, w, nomeRotuloDoControle(f.controle));
        // The state portal's registration: the same column as the company's, edited in both.
        if (f.coluna == QLatin1String("nrSenhaNDG")) {
            // This box is not in the column index, so carregaCampo does not fill it; it has to be
            // found by its object name.
            auto* ie = new QLineEdit(alvo);
            ie->setObjectName(QStringLiteral("EdtIENDG"));
            ie->setMaxLength(18);
            AplicaFiltro(ie, Filtro::SoNumero);
            adicionaLinha(alvo, QStringLiteral("Inscrição Estadual "), ie, QStringLiteral("LblIENDG"));
        }
        if (f.coluna == QLatin1String("dsAIDF")) {
            auto* mun = new QLineEdit(alvo);
            mun->setObjectName(QStringLiteral("EdtMunicipio"));
            fixaCampo(mun);
            mun->setMaximumWidth(160);
            adicionaLinha(alvo, QStringLiteral("Código do Município"), mun, QStringLiteral("LblMunicipio"));
        }
    }
    // The CNAE description list follows the hidden code.
    auto* cnae = new QComboBox(conteudo(SEmpresa));
    cnae->setObjectName(QStringLiteral("CbxCNAe"));
    cnae->hide();
}

// Takes a snapshot of the named controls under the section hosts, hidden and disabled ones
// included. A drop-down list is reported both as text and as index, so a reader can use whichever
// suits the column. Where a name occurs twice, the last widget visited wins.
EstadoCampos TPaginasConfiguracao::estado() const
{
    EstadoCampos e;
    for (QWidget* host : m_conteudos) {
        if (!host)
            continue;
        for (QWidget* x : host->findChildren<QWidget*>()) {
            const QString nome = x->objectName();
            // Skips inner parts such as the line edit of an editable list, which would otherwise
            // all be stored under the empty name.
            if (nome.isEmpty())
                continue;
            if (auto* caixa = qobject_cast<QCheckBox*>(x)) {
                e.marcadas.insert(nome, caixa->isChecked());
            } else if (auto* rg = qobject_cast<TGrupoOpcoes*>(x)) {
                e.itens.insert(nome, rg->ItemIndex());
            } else if (auto* combo = qobject_cast<QComboBox*>(x)) {
                e.textos.insert(nome, combo->currentText());
                e.itens.insert(nome, combo->currentIndex());
            } else if (auto* edit = qobject_cast<QLineEdit*>(x)) {
                e.textos.insert(nome, edit->text());
            } else if (auto* memo = qobject_cast<QPlainTextEdit*>(x)) {
                e.textos.insert(nome, memo->toPlainText());
            }
        }
    }
    // escondeLogo leaves the bytes in m_logo, so the flag decides whether there is a logo to
    // report.
    if (m_logoVisivel)
        e.logo = m_logo;
    return e;
}

// Chooses how to show the value by the actual class of the control, not by the field table. A
// field without a column or control is passed over silently.
void TPaginasConfiguracao::carregaCampo(const CampoTela& f, const QVariant& v)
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
            // A stored text that is not in the list gives index -1, which empties the box; in an
            // editable list the next step puts the text back, so the value is not lost.
            combo->setCurrentIndex(combo->findText(t));
            if (combo->isEditable())
                combo->setCurrentText(t);
        }
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(ctl)) {
        memo->setPlainText(cfg::texto(*c, v));
    } else if (auto* e = qobject_cast<QLineEdit*>(ctl)) {
        QString t = cfg::texto(*c, v);
        // The stored password is not put in the box. It is left empty, and the placeholder tells
        // whether a value exists.
        if (c->tipo == cfg::Tipo::Senha) {
            e->clear();
            e->setPlaceholderText(v.toString().isEmpty() ? QString() : TextoSenhaMantida);
            return;
        }
        // Shorter codes are padded to three characters: "7" becomes "007", while "1234" stays
        // whole. The null test keeps a missing value from showing as "000".
        if (c->nome == QLatin1String("Campo_12") && !v.isNull())
            t = t.rightJustified(3, QLatin1Char('0'));
        e->setText(t);
    } else if (qobject_cast<QLabel*>(ctl)) {
        // A null logo leaves the picture as it was.
        if (!v.isNull())
            defineLogo(v.toByteArray());
    }
}

// Serves both the stored logo and a newly chosen one. Empty or undecodable bytes change nothing:
// the former picture, its bytes and its visibility remain. The bytes are kept exactly as given,
// and the decoded image is used for display only.
void TPaginasConfiguracao::defineLogo(const QByteArray& bytes)
{
    QImage img;
    if (bytes.isEmpty() || !img.loadFromData(bytes))
        return;
    m_logo = bytes;
    m_logoVisivel = true;
    auto* l = static_cast<QLabel*>(controleDaColuna(QStringLiteral("LogoMarca")));
    l->setPixmap(QPixmap::fromImage(img));
    l->show();
}

void TPaginasConfiguracao::escondeLogo()
{
    m_logoVisivel = false;
    controleDaColuna(QStringLiteral("LogoMarca"))->hide();
}

// The code travels as the item's data beside the visible name, so currentData() gives the code of
// the selected city. Filling an empty list selects its first city, so a caller must set the wanted
// one afterwards.
void TPaginasConfiguracao::preencheCidades(QComboBox* combo, const ItensLista& cidades)
{
    combo->clear();
    for (const auto& [nome, codigo] : cidades)
        combo->addItem(nome, codigo);
}
