/*
 * Supplies the parts a person screen is assembled from: factories for named controls, key rules
 * for single edits, and the grid that puts captions above fields. TGradeCampos::poe leaves the
 * caption in a property of the field, which rotuloDe and mostraCampo read later. Object names
 * matter beyond styling, as mostraResposta finds the field to focus by its name. Phones keep their
 * extension and kind as item data, written by carregaTelefones and read by mostraTelefone.
 * ordenaTabulacao reads positions from the finished grid, so it belongs after the last field is
 * placed.
 */
#include "people/pessoas/CamposPessoa.h"
#include "people/pessoas/LeituraPessoa.h"

#include "people/pessoas/RespostaPessoa.h"
#include "people/parametros/CamposParametros.h"
#include "frame/forms/MdCadastro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/FiltroTeclado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace zv::cadastros {

namespace {

// Turns Enter-as-Tab off while the memo has the focus.
class MemoComEnter : public QObject {
public:
    // The memo is the parent, so the filter is destroyed with it and needs no owner.
    explicit MemoComEnter(QWidget* memo)
        : QObject(memo)
    {
        memo->installEventFilter(this);
    }

protected:
    // It only watches the focus: returning false lets the memo handle the event as usual.
    bool eventFilter(QObject*, QEvent* e) override
    {
        // The !m_sem test keeps a single guard if a second FocusIn arrives before a FocusOut.
        if (e->type() == QEvent::FocusIn && !m_sem)
            m_sem = std::make_unique<zv::SemEnterParaTab>();
        else if (e->type() == QEvent::FocusOut)
            m_sem.reset();
        return false;
    }

private:
    // Enter-as-Tab is off for as long as this object exists; it is also released if the memo is
    // destroyed while focused.
    std::unique_ptr<zv::SemEnterParaTab> m_sem;
};

} // namespace

QLineEdit* edit(QWidget* pai, const char* nome, int tamanho, const QString& dica)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (!dica.isEmpty())
        e->setToolTip(dica);
    return e;
}

QLineEdit* editDaColuna(QWidget* pai, const char* nome, const char* tabela, const char* coluna, const QString& dica, int maximo)
{
    // Passes 0 so that limitaAColuna alone decides the length.
    QLineEdit* e = edit(pai, nome, 0, dica);
    limitaAColuna(e, QString::fromLatin1(tabela), QString::fromLatin1(coluna), maximo);
    return e;
}

QComboBox* combo(QWidget* pai, const char* nome, const QString& dica)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setToolTip(dica);
    return c;
}

QCheckBox* marca(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setToolTip(dica);
    return c;
}

QDateEdit* campoData(QWidget* pai, const char* nome) { return CampoDataTela(pai, nome); }

QToolButton* botaoFerramenta(QWidget* pai, const char* nome, const QString& dica)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    return b;
}

TGrupoOpcoes* filtroPessoa(QWidget* pagina, bool feminino)
{
    const QStringList itens = feminino ? QStringList{QStringLiteral("Todas"), QStringLiteral("Físicas"), QStringLiteral("Jurídicas")}
                                       : QStringList{QStringLiteral("Todos"), QStringLiteral("Físicos"), QStringLiteral("Jurídicos")};
    auto* g = new TGrupoOpcoes(QStringLiteral("RgPessoa"), QStringLiteral("Pessoa"), itens, pagina);
    // Index 0 is "all" in both wordings, and the order of the three items is the same.
    g->setItemIndex(0);
    return g;
}

TGrupoOpcoes* filtroSituacao(QWidget* pagina)
{
    auto* g = new TGrupoOpcoes(QStringLiteral("RGAtvInatv"), QStringLiteral("Situação"),
                               {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")}, pagina);
    g->setItemIndex(0);
    return g;
}

QLabel* rotuloListados(QWidget* pagina, const QString& texto)
{
    auto* l = new QLabel(texto, pagina);
    l->setObjectName(QStringLiteral("LblListados"));
    return l;
}

// Measured in zeros, so it fits digits best: with a zero 7 pixels wide, 8 characters give 56 + 20
// = 76.
int caracteres(const QWidget* w, int n) { return w->fontMetrics().horizontalAdvance(QString(n, QLatin1Char('0'))) + 20; }

void minusculas(QLineEdit* campo)
{
    // The textEdited signal comes only from the user's editing, so the setText below does not call
    // this again, and text set by code keeps its case.
    QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
        const QString novo = texto.toLower();
        if (novo == texto)
            return;
        // Saved because setText sends the cursor to the end, which would disturb typing in the
        // middle of the text.
        const int cursor = campo->cursorPosition();
        campo->setText(novo);
        campo->setCursorPosition(cursor);
    });
}

// Builds a negated character class that the whole text must match. Escaping keeps characters such
// as ] or ^ from changing the class. At least one character is needed, as an empty class is not a
// valid pattern.
void recusa(QLineEdit* campo, const QString& caracteres)
{
    campo->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^%1]*").arg(QRegularExpression::escape(caracteres))), campo));
}

void soDigitosAoSair(QLineEdit* campo)
{
    aoSair(campo, [campo] {
        // For example "12.345-6" becomes "123456"; text that is already all digits is not set
        // again, so no change signal is sent.
        const QString digitos = SoDigitos(campo->text());
        if (digitos != campo->text())
            campo->setText(digitos);
    });
}

// A field placed without a caption lacks the property, and the empty value converts to null.
QWidget* rotuloDe(QWidget* campo) { return qobject_cast<QWidget*>(campo->property("rotulo").value<QObject*>()); }

// Neighbours sharing the cell through a layout, such as a button, are not touched and must be
// hidden separately.
void mostraCampo(QWidget* campo, bool visivel)
{
    campo->setVisible(visivel);
    if (QWidget* r = rotuloDe(campo))
        r->setVisible(visivel);
}

void enterNoMemo(QWidget* memo) { new MemoComEnter(memo); }

void carregaTelefones(QComboBox* telefones, QLineEdit* ramal, QLineEdit* tipo, const QVariant& codigo)
{
    telefones->clear();
    ramal->clear();
    if (tipo)
        tipo->clear();
    if (codigo.isNull())
        return;
    for (const TTelefonePessoa& t : leitura::telefones(TTelaMdi::db(), codigo))
        telefones->addItem(t.nmTelefone, QStringList{t.dsRamal, t.dsTelefone});
    // Called even for an empty list, so that -1 goes through the same path and clears the edits.
    mostraTelefone(telefones, ramal, tipo, telefones->count() > 0 ? 0 : -1);
}

void mostraTelefone(QComboBox* telefones, QLineEdit* ramal, QLineEdit* tipo, int indice)
{
    telefones->setCurrentIndex(indice);
    // The positions follow the list stored by carregaTelefones: 0 is the extension, 1 the kind.
    // For a missing entry value() gives an empty string.
    const QStringList dados = indice >= 0 ? telefones->itemData(indice).toStringList() : QStringList();
    ramal->setText(dados.value(0));
    if (tipo)
        tipo->setText(dados.value(1));
}

void mostraResposta(TFrmMdCadastro& tela, const TRespostaPessoa& r)
{
    using T = TRespostaPessoa::Tipo;
    QWidget* w = r.campo.isEmpty() ? nullptr : tela.findChild<QWidget*>(r.campo);
    // The required-field warning names the field.
    const QString mensagem = w && r.mensagem == TextoCamposObrigatorios() ? MensagemCampoObrigatorio(w) : r.mensagem;
    if (!mensagem.isEmpty()) {
        // Keeps the Enter that closes the message from also acting as Tab; it ends with this
        // block, before the focus is moved below.
        zv::SemEnterParaTab sem;
        switch (r.tipo) {
        case T::Ok:
        case T::Recusa:
            zv::mensagens().informa(mensagem);
            break;
        case T::Aviso:
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, mensagem, QStringLiteral("Atenção"));
            break;
        case T::Erro:
            zv::mensagens().erro(mensagem);
            break;
        }
    }
    if (!w)
        return;
    // The page that holds the field (the due days live on a page of their own).
    QWidget* pagina = tela.TBSheetMdCadastroDados;
    // Climbs from the field through its parents until one is a page of the tab control; if none
    // is, the data page set above is used.
    for (QWidget* p = w; p; p = p->parentWidget())
        if (tela.PgCtrolMdCadastro->indexOf(p) >= 0) {
            pagina = p;
            break;
        }
    // The page is brought up first because a field on a hidden page cannot show the focus.
    tela.PgCtrolMdCadastro->setCurrentWidget(pagina);
    w->setFocus();
    // What was typed stays, selected, so the user retypes it or corrects it.
    if (auto* e = qobject_cast<QLineEdit*>(w); e && r.selecionaCampo)
        e->selectAll();
}

void mostraColunasLista(QTableView* grade, const QSqlRecord& registro, const QStringList& colunas)
{
    for (int c = 0; c < registro.count(); ++c) {
        bool mostra = false;
        for (const QString& v : colunas)
            mostra = mostra || registro.fieldName(c).compare(v, Qt::CaseInsensitive) == 0;
        grade->setColumnHidden(c, !mostra);
    }
    QHeaderView* cabecalho = grade->horizontalHeader();
    // Counts only the columns found, so a name missing from the record leaves no gap. With A, B, C
    // in the record and C, A asked for, C moves to position 0, which already puts A at 1, and the
    // hidden B ends last.
    int posicao = 0;
    for (const QString& v : colunas) {
        const int logica = registro.indexOf(v);
        if (logica < 0)
            continue;
        if (cabecalho->visualIndex(logica) != posicao)
            cabecalho->moveSection(cabecalho->visualIndex(logica), posicao);
        ++posicao;
    }
}

void mostraColunasLista(QTableView* grade, QSqlQueryModel* lista, std::span<const TituloColuna> colunas)
{
    // The model must already hold its query, since the positions for the titles come from its
    // record.
    const QSqlRecord r = lista->record();
    QStringList nomes;
    for (const TituloColuna& c : colunas) {
        nomes << QString::fromUtf8(c.coluna);
        if (const int logica = r.indexOf(nomes.last()); logica >= 0)
            lista->setHeaderData(logica, Qt::Horizontal, QString::fromUtf8(c.titulo));
    }
    mostraColunasLista(grade, r, nomes);
}

QDate hojeEstacao() { return zv::db::Relogio::agoraEstacao().date(); }

QString dataDe(const QVariant& valor) { return leitura::data(valor); }

QString textoDaData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QHBoxLayout* lado(std::initializer_list<QWidget*> widgets)
{
    auto* h = new QHBoxLayout;
    h->setSpacing(4);
    for (QWidget* w : widgets)
        h->addWidget(w);
    // The stretch takes the spare width, which keeps the widgets together at the left.
    h->addStretch(1);
    return h;
}

// Constructing the grid with the page installs it as the page's layout, so the page must not have
// one yet.
TGradeCampos::TGradeCampos(QWidget* pagina)
    : m_pagina(pagina)
    , m_grade(new QGridLayout(pagina))
{
    m_grade->setVerticalSpacing(2);
    m_grade->setHorizontalSpacing(8);
}

namespace {

// The controls of a layout item that take the focus by Tab, in their order.
void controlesDoItem(QLayoutItem* item, QList<QWidget*>& controles)
{
    // An item is a widget, a nested layout or a spacer; a spacer matches neither branch and adds
    // nothing.
    if (QWidget* w = item->widget()) {
        if (qobject_cast<QLabel*>(w))
            return;
        // A focusable control counts as one stop, so the inner line edit of an editable combo is
        // not listed apart.
        if (w->focusPolicy() & Qt::TabFocus) {
            controles << w;
            return;
        }
        // A group of buttons: its buttons, leaving out the parts of a focusable control.
        for (QWidget* filho : w->findChildren<QWidget*>()) {
            if (!(filho->focusPolicy() & Qt::TabFocus))
                continue;
            // Looks at the ancestors between the child and the group: if one of them takes Tab
            // itself, the child is only a piece of that control.
            bool parte = false;
            for (QWidget* p = filho->parentWidget(); p && p != w; p = p->parentWidget())
                parte = parte || (p->focusPolicy() & Qt::TabFocus);
            if (!parte)
                controles << filho;
        }
    } else if (QLayout* l = item->layout()) {
        for (int i = 0; i < l->count(); ++i)
            controlesDoItem(l->itemAt(i), controles);
    }
}

} // namespace

void ordenaTabulacao(QGridLayout* grade)
{
    struct Lugar {
        int linha;
        int coluna;
        // std::sort does not keep the order of equal elements, so this number preserves it for
        // controls that share a cell.
        int ordem;
        QWidget* controle;
    };
    std::vector<Lugar> lugares;
    for (int i = 0; i < grade->count(); ++i) {
        int linha = 0, coluna = 0, linhas = 1, colunas = 1;
        grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
        QList<QWidget*> controles;
        controlesDoItem(grade->itemAt(i), controles);
        // Sorting by the last row puts a group spanning rows 2 and 3 together with the fields in
        // row 3, instead of before everything on that line.
        for (QWidget* c : controles)
            lugares.push_back({linha + linhas - 1, coluna, int(lugares.size()), c});
    }
    std::sort(lugares.begin(), lugares.end(), [](const Lugar& a, const Lugar& b) {
        return std::tie(a.linha, a.coluna, a.ordem) < std::tie(b.linha, b.coluna, b.ordem);
    });
    // Links each control to the next, which makes one chain out of the sorted list; with fewer
    // than two controls nothing changes.
    for (size_t i = 1; i < lugares.size(); ++i)
        QWidget::setTabOrder(lugares[i - 1].controle, lugares[i].controle);
}

// A null nomeRotulo gives no caption: the row above stays empty, the field gets no "rotulo"
// property and the result is null.
QLabel* TGradeCampos::poe(const char* nomeRotulo, const QString& texto, QWidget* campo, int linha, int coluna, int largura,
                          QLayout* arranjo)
{
    QLabel* l = nullptr;
    if (nomeRotulo) {
        l = RotuloCampo(m_pagina, nomeRotulo, texto, campo);
        m_grade->addWidget(l, 2 * linha, coluna, 1, largura);
        campo->setProperty("rotulo", QVariant::fromValue<QObject*>(l));
    }
    // Only the layout is added here, so campo must already be inside it.
    if (arranjo)
        m_grade->addLayout(arranjo, 2 * linha + 1, coluna, 1, largura);
    else
        m_grade->addWidget(campo, 2 * linha + 1, coluna, 1, largura);
    return l;
}

} // namespace zv::cadastros
