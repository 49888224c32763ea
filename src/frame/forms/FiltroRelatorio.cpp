/*
 * Turns a combo box into a picker of coded records, and starts a report's print action only once
 * its filters pass a check. The combo's text and position decide everything: code, name and
 * validity are worked out from them on each request, and only the last announced choice is kept,
 * to tell a change from a repeat. Leaving the box takes one path, which either keeps the text for
 * a control that will refuse it, or normalises it, emits saiu() and then mudou() if the choice
 * changed. The print guard asks for a refusal, which can be built from such pickers, before it
 * prints.
 */
#include "frame/forms/FiltroRelatorio.h"

#include "frame/forms/MenuAjuda.h"
#include "platform/db/Identificacao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/EdicaoCaixa.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

const QString TListaCodigos::Todos = QStringLiteral("<<TODOS>>");

namespace {

// indiceDoNome cuts an entry at the last of these, blanks included; codigo() splits typed text at
// the bare bar, so "ANA|7" reads as 7 as well.
const QString Separador = QStringLiteral(" | ");

void escreveCampo(QWidget* campo, const QString& texto)
{
    if (auto* e = qobject_cast<QLineEdit*>(campo)) {
        e->setText(texto);
    } else if (auto* c = qobject_cast<QComboBox*>(campo)) {
        // A read-only list of codes is put on the code's entry, or on none.
        if (c->isEditable())
            c->setEditText(texto);
        else
            c->setCurrentIndex(texto.isEmpty() ? -1 : c->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

} // namespace

TListaCodigos::TListaCodigos(QComboBox* combo, Forma forma)
    : QObject(combo)
    , m_combo(combo)
    , m_forma(forma)
{
    // de() finds the picker by this name, so the two must change together.
    setObjectName(QStringLiteral("ListaCodigos"));
    // Otherwise Enter on a typed text would add it to the list as an entry without a code.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // A pick from the drop-down is settled at once; typing is settled when the box is left.
    connect(m_combo, &QComboBox::activated, this, [this] { anunciaSeMudou(); });
}

// An erased text and one naming nothing both give the empty text, so going from one to the other
// is no change; "*" cannot be mistaken for a code.
QString TListaCodigos::escolhaAtual() const
{
    if (todos())
        return QStringLiteral("*");
    const std::optional<int> c = codigo();
    return c ? QString::number(*c) : QString();
}

void TListaCodigos::anunciaSeMudou()
{
    const QString agora = escolhaAtual();
    if (agora == m_anunciada)
        return;
    // Stored before the signal goes out, so a slot that leads back here finds nothing new and does
    // not announce twice.
    m_anunciada = agora;
    Q_EMIT mudou();
}

TListaCodigos* TListaCodigos::monta(QWidget* pai, QGridLayout* g, int linha, const char* nomeRotulo, const QString& texto,
                                    QLabel*& rotulo, const char* nomeCombo, QComboBox*& combo, const char* nomeCodigo,
                                    QLineEdit*& codigo)
{
    combo = new QComboBox(pai);
    combo->setObjectName(QString::fromLatin1(nomeCombo));
    combo->setEditable(true);
    combo->setMinimumWidth(280);
    codigo = new QLineEdit(pai);
    codigo->setObjectName(QString::fromLatin1(nomeCodigo));
    codigo->setReadOnly(true);
    codigo->setEnabled(false);
    codigo->setMaximumWidth(70);
    rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(QString::fromLatin1(nomeRotulo));
    rotulo->setBuddy(combo);
    g->addWidget(rotulo, linha, 0);
    g->addWidget(combo, linha, 1);
    g->addWidget(codigo, linha, 2);
    auto* lista = new TListaCodigos(combo);
    lista->mostraCodigoEm(codigo);
    return lista;
}

TListaCodigos* TListaCodigos::criaEscolha(QWidget* pai, const char* nome, const QString& dica)
{
    auto* combo = new QComboBox(pai);
    combo->setObjectName(QString::fromLatin1(nome));
    combo->setToolTip(dica);
    combo->setEditable(true);
    combo->setMinimumWidth(260);
    auto* lista = new TListaCodigos(combo, Forma::NomeCodigo);
    lista->digitacaoMaiuscula();
    lista->m_todosPadrao = OfereceTodos::Escolhido;
    return lista;
}

TListaCodigos* TListaCodigos::de(const QComboBox* combo)
{
    return combo ? combo->findChild<TListaCodigos*>(QStringLiteral("ListaCodigos"), Qt::FindDirectChildrenOnly) : nullptr;
}

// Both signals are needed: typing changes the text without moving the position, and a read-only
// combo has no edit text to report. The field is first written at the next change or filling, not
// here.
void TListaCodigos::mostraCodigoEm(QWidget* campo)
{
    m_campoCodigo = campo;
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this] { atualizaCodigo(); });
    connect(m_combo, &QComboBox::editTextChanged, this, [this] { atualizaCodigo(); });
}

void TListaCodigos::digitacaoMaiuscula(bool normalizaAoSair)
{
    // Must come first: a combo that is not editable has neither a completer nor a line edit, and
    // both are used below.
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    m_combo->completer()->setFilterMode(Qt::MatchContains);
    QLineEdit* linha = m_combo->lineEdit();
    // textEdited comes from typing only, not from setText, so the rewrite does not call this
    // again. setText sends the cursor to the end, hence the saved position.
    connect(linha, &QLineEdit::textEdited, this, [linha](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = linha->cursorPosition();
            linha->setText(t.toUpper());
            linha->setCursorPosition(pos);
        }
    });
    // The parameter hides the method of the same name, which is why the call needs this->.
    if (normalizaAoSair)
        this->normalizaAoSair();
}

void TListaCodigos::normalizaAoSair()
{
    if (m_normalizaAoSair)
        return;
    m_normalizaAoSair = true;
    m_combo->installEventFilter(this);
    // While the entries that match drop down, the box has already lost the focus to that list (the
    // reason a popup gives); a Tab then moves the focus on without another exit reaching the box.
    // The focus leaving the box, seen by the application, settles it then.
    const auto dentro = [this](const QWidget* w) { return w && (w == m_combo || m_combo->isAncestorOf(w)); };
    // The combo's inner line edit counts as the box itself, so moves between the two are no exit.
    connect(qApp, &QApplication::focusChanged, this, [this, dentro](QWidget* antes, QWidget* agora) {
        if (dentro(agora))
            m_dentro = true;
        else if (dentro(antes))
            sai();
    });
}

void TListaCodigos::retemSaidaPara(const QList<QWidget*>& controles)
{
    for (QWidget* w : controles)
        m_retidos.append(w);
}

bool TListaCodigos::retemASaida() const
{
    QObject* destino = zv::controleDoPasso();
    if (!destino)
        destino = QApplication::focusWidget();
    if (!destino || valida())
        return false;
    for (const QPointer<QWidget>& w : m_retidos)
        if (w && w == destino)
            return true;
    return false;
}

void TListaCodigos::sai()
{
    // One exit can be seen by both eventFilter and focusChanged; the flag lets the first through
    // and stops the other.
    if (!m_dentro)
        return;
    // Cleared before anything is emitted, so a slot that moves the focus cannot start the exit
    // over.
    m_dentro = false;
    // Left for a control whose step refuses a text naming no entry: the text stays for it.
    if (retemASaida())
        return;
    // The order matters: listeners of saiu() must read the settled text, and the change is judged
    // on that same text.
    normaliza();
    Q_EMIT saiu();
    anunciaSeMudou();
}

// Only watches: the event still goes on to the combo. The drop-down list taking the focus is no
// exit, as the user is still choosing.
bool TListaCodigos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_combo && evento->type() == QEvent::FocusIn)
        m_dentro = true;
    else if (objeto == m_combo && evento->type() == QEvent::FocusOut
             && static_cast<QFocusEvent*>(evento)->reason() != Qt::PopupFocusReason)
        sai();
    return QObject::eventFilter(objeto, evento);
}

void TListaCodigos::normaliza()
{
    // An erased text has no code either, so it too becomes the "every one" entry; a list that does
    // not offer it keeps the text as typed.
    if (!valida()) {
        if (indiceExato(m_todos) >= 0)
            m_combo->setCurrentText(m_todos);
        return;
    }
    // A name typed alone shows the entry it names, with its code.
    if (m_forma == Forma::NomeCodigo && !m_combo->currentText().contains(QLatin1Char('|')) && !todos())
        escolhePosicao(indiceDoNome(m_combo->currentText()));
}

// Signals are held for the whole refill, so nothing reacts to a half-filled list; that is why the
// code field has to be updated by hand afterwards.
void TListaCodigos::preenche(const Itens& itens, OfereceTodos todos)
{
    {
        const QSignalBlocker b(m_combo);
        m_combo->clear();
        const bool primeiro = todos != OfereceTodos::Nao && m_lugarTodos == LugarTodos::Inicio;
        if (primeiro)
            m_combo->addItem(m_todos);
        // The code travels as the entry's data. The "every one" entry has none, and the look-ups
        // tell it apart by that.
        for (const auto& [nome, codigo] : itens)
            m_combo->addItem(m_forma == Forma::NomeCodigo ? nome + Separador + QString::number(codigo) : nome, codigo);
        if (todos != OfereceTodos::Nao && !primeiro)
            m_combo->addItem(m_todos);
        // A list of codes beside the names lists the entries' codes in the same order.
        if (auto* codigos = qobject_cast<QComboBox*>(m_campoCodigo); codigos && !codigos->isEditable()) {
            const QSignalBlocker bc(codigos);
            codigos->clear();
            for (const auto& item : itens)
                codigos->addItem(QString::number(item.second));
        }
        if (todos == OfereceTodos::Escolhido) {
            m_combo->setCurrentIndex(primeiro ? 0 : m_combo->count() - 1);
        } else {
            // A combo that was empty picks its first entry as it is added, so "nothing chosen" has
            // to be set outright.
            m_combo->setCurrentIndex(-1);
            if (m_combo->isEditable())
                m_combo->setEditText(QString());
        }
    }
    atualizaCodigo();
    // The lists that depend on this one were filled for what it names now.
    m_anunciada = escolhaAtual();
}

int TListaCodigos::indiceExato(const QString& texto) const
{
    return m_combo->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

// Position first, text second: of two entries "ANA" with codes 3 and 9, picking the second keeps
// 9, where a search by text would answer 3.
int TListaCodigos::indiceEscolhido() const
{
    const QString texto = m_combo->currentText();
    const int atual = m_combo->currentIndex();
    if (atual >= 0 && m_combo->itemText(atual) == texto)
        return atual;
    if (texto.isEmpty())
        return -1;
    // The entry of exactly that text, else one alike but for case and accents (the smallest code of
    // several), as every look-up that names one record; "<<TODOS>>" only as written.
    if (texto == m_todos)
        return indiceExato(texto);
    // Both lists keep one element per combo position, because the index found in them is used on
    // the combo as it is.
    QStringList textos;
    QList<qint64> codigos;
    bool comCodigos = true;
    for (int i = 0; i < m_combo->count(); ++i) {
        const QString t = m_combo->itemText(i);
        // "<<TODOS>>" is never the entry of another text.
        textos << (t == m_todos ? QString() : t);
        const QVariant dado = m_combo->itemData(i);
        codigos << dado.toLongLong();
        comCodigos = comCodigos && (t == m_todos || dado.isValid());
    }
    return zv::db::indiceIdentificado(textos, texto, comCodigos ? codigos : QList<qint64>{});
}

// Cuts each entry at its last separator, so "ANA | MARIA | 12" gives the name "ANA | MARIA". An
// entry without a code or a separator gets an empty name and still holds its place.
int TListaCodigos::indiceDoNome(const QString& texto) const
{
    QStringList nomes;
    QList<qint64> codigos;
    for (int i = 0; i < m_combo->count(); ++i) {
        const QString t = m_combo->itemText(i);
        const QVariant dado = m_combo->itemData(i);
        const int fim = t.lastIndexOf(Separador);
        nomes << (dado.isValid() && fim >= 0 ? t.left(fim) : QString());
        codigos << dado.toLongLong();
    }
    return zv::db::indiceIdentificado(nomes, texto.trimmed(), codigos);
}

// In the "name | code" form the text itself carries the code: "ANA | 12" splits into "ANA " and "
// 12" and gives 12, "ANA | X" gives none. The other form finds the entry and reads its data.
std::optional<int> TListaCodigos::codigo() const
{
    const QString texto = m_combo->currentText();
    if (texto.isEmpty())
        return std::nullopt;
    if (m_forma == Forma::NomeCodigo) {
        const QStringList partes = texto.split(QLatin1Char('|'));
        if (partes.size() < 2) {
            // A name typed alone: the entry of that name (exact first, else alike but for case and
            // accents), none for a text that names no entry.
            if (texto == m_todos || texto.trimmed().isEmpty())
                return std::nullopt;
            const int i = indiceDoNome(texto);
            return i < 0 ? std::nullopt : std::optional<int>(m_combo->itemData(i).toInt());
        }
        bool ok = false;
        const int c = partes[1].trimmed().toInt(&ok);
        return ok ? std::optional<int>(c) : std::nullopt;
    }
    const int i = indiceEscolhido();
    const QVariant dado = i < 0 ? QVariant() : m_combo->itemData(i);
    return dado.isValid() ? std::optional<int>(dado.toInt()) : std::nullopt;
}

QString TListaCodigos::nome() const
{
    // Also guards the look-ups below: with a code and no bar in the text, indiceDoNome is sure to
    // find its entry.
    if (!codigo())
        return {};
    const QString texto = m_combo->currentText();
    if (m_forma == Forma::NomeCodigo) {
        if (!texto.contains(QLatin1Char('|'))) { // a name typed alone: the entry's name as registered
            const int i = indiceDoNome(texto);
            return m_combo->itemText(i).left(m_combo->itemText(i).lastIndexOf(Separador));
        }
        return texto.section(QLatin1Char('|'), 0, 0).trimmed();
    }
    // The name as registered, whatever the case and accents it was typed in.
    const int i = indiceEscolhido();
    return i >= 0 ? m_combo->itemText(i) : texto;
}

bool TListaCodigos::todos() const { return m_combo->currentText() == m_todos; }

bool TListaCodigos::valida() const { return todos() || codigo().has_value(); }

bool TListaCodigos::escolhe(int codigo)
{
    for (int i = 0; i < m_combo->count(); ++i) {
        const QVariant dado = m_combo->itemData(i);
        // isValid() keeps the "every one" entry out: its missing data would read as code 0.
        if (dado.isValid() && dado.toInt() == codigo)
            return escolhePosicao(i);
    }
    return false;
}

bool TListaCodigos::escolhePosicao(int indice)
{
    if (indice < 0 || indice >= m_combo->count())
        return false;
    m_combo->setCurrentIndex(indice);
    if (m_combo->isEditable())
        m_combo->setEditText(m_combo->itemText(indice));
    return true;
}

void TListaCodigos::escolheTodos()
{
    const int i = indiceExato(m_todos);
    if (i >= 0)
        m_combo->setCurrentIndex(i);
    if (m_combo->isEditable())
        m_combo->setEditText(m_todos);
}

void TListaCodigos::atualizaCodigo()
{
    if (!m_campoCodigo)
        return;
    const auto c = codigo();
    escreveCampo(m_campoCodigo, c ? QString::number(*c) : QString());
}

RecusaImpressao exigeEscolha(const TListaCodigos* lista, const QString& aviso, bool vazioAceito)
{
    if (lista->valida() || (vazioAceito && lista->combo()->currentText().trimmed().isEmpty()))
        return RecusaImpressao();
    return RecusaImpressao{aviso, lista->combo()};
}

RecusaImpressao exigeEscolhas(const QList<std::pair<QComboBox*, const char*>>& listas, bool vazioAceito)
{
    // Every combo given must have a picker, and every warning a text: an empty one would read as
    // no refusal and the search would go on.
    for (const auto& [lista, aviso] : listas)
        if (RecusaImpressao r = exigeEscolha(TListaCodigos::de(lista), QString::fromUtf8(aviso), vazioAceito); !r.mensagem.isEmpty())
            return r;
    return RecusaImpressao();
}

// Blanks around the number are dropped: " 12 " gives 12, while "12a" and "" give none.
std::optional<int> codigoDoCampo(const QLineEdit* campo)
{
    bool ok = false;
    const int v = campo->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

TImpressaoGuardada::TImpressaoGuardada(QPushButton* botao, std::function<void()> imprime, std::function<RecusaImpressao()> recusa)
    : QObject(botao)
    , m_botao(botao)
    , m_imprime(std::move(imprime))
    , m_recusa(std::move(recusa))
{
    setObjectName(QStringLiteral("ImpressaoGuardada"));
    connect(botao, &QPushButton::clicked, this, zv::guardado(this, [this] { executa(); }));
}

TImpressaoGuardada* TImpressaoGuardada::de(const QPushButton* botao)
{
    return botao ? botao->findChild<TImpressaoGuardada*>(QStringLiteral("ImpressaoGuardada"), Qt::FindDirectChildrenOnly) : nullptr;
}

bool TImpressaoGuardada::executa()
{
    if (m_imprimindo)
        return false;
    if (m_recusa) {
        const RecusaImpressao r = m_recusa();
        if (!r.mensagem.isEmpty()) {
            zv::mensagens().avisa(r.mensagem);
            if (r.campo)
                r.campo->setFocus();
            return false;
        }
    }
    m_imprimindo = true;
    // Undone in a destructor so that an exception from m_imprime also gives the button back. The
    // former state is read before the button is disabled, and a button that was off stays off.
    struct Libera {
        TImpressaoGuardada* g;
        bool habilitado;
        ~Libera()
        {
            g->m_imprimindo = false;
            g->m_botao->setEnabled(habilitado);
        }
    } libera{this, m_botao->isEnabled()};
    m_botao->setEnabled(false);
    m_imprime();
    return true;
}

QMenu* ajudaRelatorio(QWidget* tela, int contexto, const char* nomeItem, bool nosControles)
{
    QMenu* menu = criaMenuAjuda(tela, contexto, nomeItem);
    if (nosControles) {
        QAction* ajuda = menu->actions().value(0);
        // Reaches controls at every depth, but only those that exist now, so the call belongs
        // after the screen is built.
        for (QWidget* w : tela->findChildren<QWidget*>()) {
            if (w == menu)
                continue;
            w->setContextMenuPolicy(Qt::ActionsContextMenu);
            w->addAction(ajuda);
        }
    }
    return menu;
}

#include "moc_FiltroRelatorio.cpp"
