#include "frame/util/FiltrosTecla.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/ui/Mensagens.h"
#include "platform/text/CpfCnpj.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {

constexpr char16_t Retrocesso = 8;
constexpr char16_t Colar = 22;

std::function<void()>& bipe()
{
    static std::function<void()> f = [] { QApplication::beep(); };
    return f;
}

void recusa(QChar& tecla, bool comBipe)
{
    tecla = QChar();
    if (comBipe && bipe())
        bipe()();
}

bool ehDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// The clipboard text as a money field takes it: digits, a minus in the first position and the
// first comma; everything else (thousands points, letters, currency signs) is left out. A text
// without a comma whose only point is not followed by exactly three digits ("12.50") has its
// point as the decimal point, so the amount keeps its value.
QString colagemValor(const QString& colado)
{
    QString texto = colado;
    if (!texto.contains(u',') && texto.count(u'.') == 1) {
        const qsizetype p = texto.indexOf(u'.');
        qsizetype digitos = 0;
        while (p + 1 + digitos < texto.size() && ehDigito(texto.at(p + 1 + digitos)))
            ++digitos;
        if (digitos != 3)
            texto[p] = u',';
    }
    QString r;
    bool virgula = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (ehDigito(c) || (c == u'-' && i == 0))
            r += c;
        else if (c == u',' && !virgula) {
            r += c;
            virgula = true;
        }
    }
    return r;
}

// A paste into a rate field: digits, commas and a minus; a point is the decimal comma (a rate has
// no thousands). What is left malformed is refused by the field's exit.
QString colagemTaxa(const QString& colado)
{
    QString r;
    const QString texto = colado.trimmed();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (ehDigito(c) || c == u',' || (c == u'-' && r.isEmpty()))
            r += c;
        else if (c == u'.')
            r += u',';
    }
    return r;
}

// A paste into an amount field takes the clipboard text as the money filter reduces it.
void reduzAreaDeTransferencia()
{
    QClipboard* area = QGuiApplication::clipboard();
    const QMimeData* dados = area->mimeData();
    if (dados && dados->hasText())
        area->setText(colagemValor(area->text()));
}

void aplica(Filtro filtro, QChar& tecla, const QString& texto)
{
    switch (filtro) {
    case Filtro::SoNumero:
        // The number filter refuses a paste by itself; an edit of amounts takes the pasted amount.
        if (tecla.unicode() == Colar)
            reduzAreaDeTransferencia();
        else
            SoNumeroKeyPress(tecla);
        break;
    case Filtro::SoDigito: SoDigitoKeyPress(tecla); break;
    case Filtro::SemDigito: SemDigitoKeyPress(tecla); break;
    case Filtro::Documento: DocumentoKeyPress(tecla); break;
    case Filtro::BloqueiaBarra: BloqueiaBarraKeyPress(tecla); break;
    case Filtro::Valor: ValorKeyPress(tecla, texto); break;
    case Filtro::Taxa:
        if (tecla.unicode() == Colar) {
            QClipboard* area = QGuiApplication::clipboard();
            if (const QMimeData* dados = area->mimeData(); dados && dados->hasText())
                area->setText(colagemTaxa(area->text()));
        } else {
            TaxaKeyPress(tecla);
        }
        break;
    }
}

// The character a key press types, as the filters see it. Keys that type nothing (arrows, Delete,
// function keys, Enter, Tab, shortcuts other than paste) are not filtered.
bool caractereDaTecla(QKeyEvent* k, QChar& c)
{
    if (k->matches(QKeySequence::Paste)) {
        c = QChar(Colar);
        return true;
    }
    if (k->key() == Qt::Key_Backspace) {
        c = QChar(Retrocesso);
        return true;
    }
    const QString t = k->text();
    if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127)
        return false;
    c = t.at(0);
    return true;
}

int codigoDaTecla(QChar c)
{
    switch (c.unicode()) {
    case ',': return Qt::Key_Comma;
    case '.': return Qt::Key_Period;
    case '-': return Qt::Key_Minus;
    default: return c.toUpper().unicode();
    }
}

// The paste entry of an edit's standard context menu.
QAction* acaoColar(QMenu* menu)
{
    const QString texto = QLineEdit::tr("&Paste");
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("edit-paste") || a->text().section(u'\t', 0, 0) == texto)
            return a;
    return nullptr;
}

// Installed on one edit; runs the edit's filter on keys, input-method text and pastes.
class FiltroCampo : public QObject {
public:
    static constexpr const char* Nome = "zvFiltroTecla";

    FiltroCampo(QLineEdit* campo, Filtro filtro)
        : QObject(campo), m_campo(campo), m_filtro(filtro)
    {
        setObjectName(QLatin1String(Nome));
    }
    void defineFiltro(Filtro f) { m_filtro = f; }
    Filtro filtro() const { return m_filtro; }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (alvo != m_campo)
            return false;
        switch (e->type()) {
        case QEvent::KeyPress: return tecla(static_cast<QKeyEvent*>(e));
        case QEvent::InputMethod: return metodoEntrada(static_cast<QInputMethodEvent*>(e));
        case QEvent::ContextMenu: return menu(static_cast<QContextMenuEvent*>(e));
        case QEvent::MouseButtonRelease: return botaoMeio(static_cast<QMouseEvent*>(e));
        default: return false;
        }
    }

private:
    bool tecla(QKeyEvent* k)
    {
        QChar c;
        if (!caractereDaTecla(k, c))
            return false;
        const QChar original = c;
        milharAoDigitar(c);
        // A point after digits already grouped by thousands points is one more of them
        // ("12.345" then "." for "12.345.678"): the comma comes only where the user types it.
        if (pontoDeMilhar(c))
            return false;
        aplica(m_filtro, c, m_campo->text());
        if (c.isNull())
            return true;
        if (c == original)
            return false;
        // Rewritten ("." typed, "," meant): the edit receives the new character instead.
        QKeyEvent novo(QEvent::KeyPress, codigoDaTecla(c), k->modifiers(), QString(c), k->isAutoRepeat());
        QCoreApplication::sendEvent(m_campo, &novo);
        return true;
    }

    // A decimal separator typed at the end of an amount whose earlier separators each stand
    // before exactly three digits: those were thousands points ("1.234,56" typed, "1,234" shown so
    // far), and are shown as points again before the comma goes in.
    void milharAoDigitar(QChar c)
    {
        if ((m_filtro != Filtro::SoNumero && m_filtro != Filtro::Valor) || (c != u',' && c != u'.')
            || m_campo->hasSelectedText() || m_campo->cursorPosition() != m_campo->text().size())
            return;
        const QString texto = m_campo->text();
        const QString milhar = MilharDigitado(texto);
        if (milhar != texto)
            m_campo->setText(milhar);
    }

    bool pontoDeMilhar(QChar c) const
    {
        static const QRegularExpression agrupado(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
        return (m_filtro == Filtro::SoNumero || m_filtro == Filtro::Valor) && c == u'.' && !m_campo->hasSelectedText()
               && m_campo->cursorPosition() == m_campo->text().size() && agrupado.match(m_campo->text()).hasMatch();
    }

    // Composed characters go through the filter one by one.
    bool metodoEntrada(QInputMethodEvent* e)
    {
        const QString texto = e->commitString();
        if (texto.isEmpty())
            return false;
        QString aceito;
        QString atual = m_campo->text();
        for (QChar c : texto) {
            aplica(m_filtro, c, atual);
            if (!c.isNull()) {
                aceito += c;
                atual += c;
            }
        }
        if (aceito == texto)
            return false;
        QInputMethodEvent novo(e->preeditString(), e->attributes());
        novo.setCommitString(aceito, e->replacementStart(), e->replacementLength());
        QCoreApplication::sendEvent(m_campo, &novo);
        return true;
    }

    // Paste by menu or middle button behaves as Ctrl+V does.
    bool colagemPermitida()
    {
        QChar c(Colar);
        aplica(m_filtro, c, m_campo->text());
        return !c.isNull();
    }

    bool menu(QContextMenuEvent* e)
    {
        QMenu* menu = m_campo->createStandardContextMenu();
        if (QAction* colar = acaoColar(menu)) {
            QObject::disconnect(colar, &QAction::triggered, nullptr, nullptr);
            QPointer<QLineEdit> campo = m_campo;
            QObject::connect(colar, &QAction::triggered, m_campo, [this, campo] {
                if (campo && colagemPermitida())
                    campo->paste();
            });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(e->globalPos());
        return true;
    }

    bool botaoMeio(QMouseEvent* e)
    {
        QClipboard* area = QGuiApplication::clipboard();
        if (e->button() != Qt::MiddleButton || !area->supportsSelection() || m_campo->isReadOnly())
            return false;
        if (!colagemPermitida())
            return true;
        if (m_filtro == Filtro::Valor) {
            m_campo->insert(colagemValor(area->text(QClipboard::Selection)));
            return true;
        }
        if (m_filtro == Filtro::Taxa) {
            m_campo->insert(colagemTaxa(area->text(QClipboard::Selection)));
            return true;
        }
        return false;
    }

    QLineEdit* m_campo;
    Filtro m_filtro;
};

QString textoMascaraVazia(const QString& mascara)
{
    QLineEdit vazio;
    vazio.setInputMask(mascara);
    return vazio.text();
}

const QLatin1String MarcaRotulo(" *");

// The label whose buddy is the control, looked for around it and then in its whole window; else
// the caption of the small group holding it (a code with its search button and name).
QLabel* rotuloDoCampo(const QWidget* controle)
{
    const QWidget* alvo = controle;
    for (int nivel = 0; alvo && nivel < 2; ++nivel, alvo = alvo->parentWidget()) {
        for (const QWidget* raiz : {alvo->parentWidget(), alvo->window()}) {
            if (!raiz)
                continue;
            for (QLabel* l : raiz->findChildren<QLabel*>())
                if (l->buddy() == alvo)
                    return l;
        }
        // A caption laid beside the field in a form's row, without being its buddy.
        if (const QWidget* pai = alvo->parentWidget())
            for (QFormLayout* f : pai->findChildren<QFormLayout*>())
                if (auto* l = qobject_cast<QLabel*>(f->labelForField(const_cast<QWidget*>(alvo))))
                    return l;
    }
    return nullptr;
}

// A caption's field is required, or holds a required field directly (a code with its name).
bool rotuloDeObrigatorio(const QWidget* campo)
{
    if (campo->property("obrigatorio").toBool())
        return true;
    for (const QObject* filho : campo->children())
        if (filho->isWidgetType() && filho->property("obrigatorio").toBool())
            return true;
    return false;
}

// " *" at the end of the caption, before a closing colon ("Nome *", "Descrição *:").
void marcaRotulo(QLabel* l, bool obrigatorio)
{
    QString t = l->text();
    while (t.endsWith(u' '))
        t.chop(1);
    const bool doisPontos = t.endsWith(u':');
    if (doisPontos)
        t = t.chopped(1).trimmed();
    const bool marcado = t.endsWith(u'*');
    if (obrigatorio && !marcado)
        l->setText(t + MarcaRotulo + (doisPontos ? QStringLiteral(":") : QString()));
    else if (!obrigatorio && t.endsWith(MarcaRotulo))
        l->setText(t.chopped(MarcaRotulo.size()) + (doisPontos ? QStringLiteral(":") : QString()));
}

bool vazio(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // A masked edit showing only its mask ("  /  /    " for a date) is empty.
        return e->text().isEmpty() || (!e->inputMask().isEmpty() && e->text() == textoMascaraVazia(e->inputMask()));
    }
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText().isEmpty();
    if (auto* m = qobject_cast<QTextEdit*>(w))
        return m->toPlainText().isEmpty();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText().isEmpty();
    if (auto* l = qobject_cast<QListView*>(w))
        return !l->selectionModel() || !l->selectionModel()->hasSelection();
    return false;
}

} // namespace

void SoNumeroKeyPress(QChar& tecla)
{
    const char16_t c = tecla.unicode();
    if (c == '.')
        tecla = u',';
    else if (!(c == Retrocesso || c == '*' || c == ',' || c == '-' || ehDigito(tecla)))
        recusa(tecla, true);
}

void TaxaKeyPress(QChar& tecla)
{
    SoNumeroKeyPress(tecla);
    if (tecla == u'*')
        recusa(tecla, true);
}

void SoDigitoKeyPress(QChar& tecla)
{
    if (!(tecla.unicode() == Retrocesso || ehDigito(tecla)))
        recusa(tecla, true);
}

void DocumentoKeyPress(QChar& tecla)
{
    if (tecla.unicode() == Colar) {
        QClipboard* area = QGuiApplication::clipboard();
        if (const QMimeData* dados = area->mimeData(); dados && dados->hasText())
            area->setText(zv::documento::caracteres(area->text()));
        return;
    }
    if (tecla >= u'a' && tecla <= u'z')
        tecla = tecla.toUpper();
    if (!(tecla.unicode() == Retrocesso || ehDigito(tecla) || (tecla >= u'A' && tecla <= u'Z')))
        recusa(tecla, true);
}

void SemDigitoKeyPress(QChar& tecla)
{
    if (ehDigito(tecla))
        recusa(tecla, false);
}

void BloqueiaBarraKeyPress(QChar& tecla)
{
    if (tecla == u'|')
        recusa(tecla, true);
}

void ValorKeyPress(QChar& tecla, const QString& textoAtual)
{
    const char16_t c = tecla.unicode();
    if (c == Colar) {
        reduzAreaDeTransferencia();
        return;
    }
    if (!(c == Retrocesso || c == ',' || c == '-' || c == '.' || ehDigito(tecla))) {
        recusa(tecla, true);
        return;
    }
    if (!textoAtual.isEmpty()) {
        if (c == '-' || ((c == ',' || c == '.') && textoAtual.contains(u','))) {
            recusa(tecla, false);
            return;
        }
    }
    if (c == '.')
        tecla = u',';
}

QString MilharDigitado(const QString& texto)
{
    // Digits, then groups of a separator and exactly three digits, at least one group a comma.
    static const QRegularExpression numeroComGrupos(QStringLiteral("^-?\\d{1,3}([.,]\\d{3})+$"));
    if (!texto.contains(u',') || !numeroComGrupos.match(texto).hasMatch())
        return texto;
    QString r = texto;
    r.replace(u',', u'.');
    return r;
}

zv::RegraNumero RegraDoCampo(const QLineEdit* campo)
{
    zv::RegraNumero regra;
    if (!campo)
        return regra;
    if (const QVariant casas = campo->property("zvNumeroCasas"); casas.isValid())
        regra.casas = casas.toInt();
    if (const QVariant milhar = campo->property("zvNumeroMilhar"); milhar.isValid())
        regra.milhar = milhar.toBool();
    else if (const auto* f = campo->findChild<QObject*>(QLatin1String(FiltroCampo::Nome), Qt::FindDirectChildrenOnly))
        regra.milhar = static_cast<const FiltroCampo*>(f)->filtro() != Filtro::Taxa;
    return regra;
}

bool ConfereValorCampo(QLineEdit* campo)
{
    const QString texto = campo->text().trimmed();
    try {
        zv::numeroDigitado(texto, NomeCampo(campo), RegraDoCampo(campo));
        return true;
    } catch (const zv::Erro& e) {
        zv::mensagens().avisa(e.mensagem());
    }
    campo->setFocus();
    campo->selectAll();
    return false;
}

namespace {

// Whether the box is shown on its screen: hidden only as a page of a stacked or tabbed set that is
// not in front (the user brings it forward), not hidden by the screen itself.
bool mostradoNaTela(const QWidget* campo, const QWidget* raiz)
{
    for (const QWidget* w = campo; w && w != raiz->window(); w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
        if (w == raiz)
            break;
    }
    return true;
}

// Brings forward every page that holds the box, so that its refusal is seen and it takes the focus.
void mostraPaginasDe(QWidget* campo)
{
    for (QWidget* w = campo; w && w->parentWidget(); w = w->parentWidget())
        if (auto* pilha = qobject_cast<QStackedWidget*>(w->parentWidget())) {
            if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget()))
                abas->setCurrentWidget(w);
            else
                pilha->setCurrentWidget(w);
        }
}

} // namespace

bool ConfereValoresDe(const QWidget* raiz)
{
    for (QLineEdit* campo : raiz->findChildren<QLineEdit*>()) {
        if (!mostradoNaTela(campo, raiz) || !campo->isEnabled() || campo->isReadOnly())
            continue;
        const bool declarado = campo->property("zvNumeroCasas").isValid()
                               || campo->findChild<QObject*>(QStringLiteral("zvSaidaNumero"), Qt::FindDirectChildrenOnly);
        if (!declarado)
            continue;
        try {
            zv::numeroDigitado(campo->text().trimmed(), NomeCampo(campo), RegraDoCampo(campo));
        } catch (const zv::Erro&) {
            // A box on a page not in front is refused there, in sight.
            mostraPaginasDe(campo);
            ConfereValorCampo(campo);
            return false;
        }
    }
    return true;
}

bool CampoDeValor(const QLineEdit* campo)
{
    if (!campo)
        return false;
    for (QObject* filho : campo->children())
        if (auto* f = dynamic_cast<FiltroCampo*>(filho))
            return f->filtro() == Filtro::SoNumero || f->filtro() == Filtro::Valor || f->filtro() == Filtro::Taxa;
    return false;
}

void AplicaFiltro(QLineEdit* campo, Filtro filtro)
{
    if (!campo)
        return;
    for (QObject* filho : campo->children()) {
        if (auto* existente = dynamic_cast<FiltroCampo*>(filho)) {
            existente->defineFiltro(filtro);
            return;
        }
    }
    campo->installEventFilter(new FiltroCampo(campo, filtro));
    campo->setAcceptDrops(false);
}

void MarcaObrigatorio(QWidget* controle, bool obrigatorio)
{
    if (!controle)
        return;
    controle->setProperty("obrigatorio", obrigatorio);
    if (QLabel* l = rotuloDoCampo(controle))
        marcaRotulo(l, l->buddy() && rotuloDeObrigatorio(l->buddy()));
}

void MarcaRotulosObrigatorios(QWidget* raiz)
{
    if (!raiz)
        return;
    for (QLabel* l : raiz->findChildren<QLabel*>())
        if (QWidget* campo = l->buddy(); campo && rotuloDeObrigatorio(campo))
            marcaRotulo(l, true);
}

QString NomeCampo(const QWidget* controle)
{
    if (!controle)
        return {};
    QString nome;
    if (const QLabel* l = rotuloDoCampo(controle)) {
        nome = l->text();
        // "&&" is a literal ampersand; a single one marks the mnemonic.
        nome.replace(QLatin1String("&&"), QString(QChar(0x1)));
        nome.remove(u'&');
        nome.replace(QChar(0x1), u'&');
        nome = nome.simplified();
        while (nome.endsWith(u'*') || nome.endsWith(u':'))
            nome = nome.chopped(1).trimmed();
    }
    if (nome.isEmpty())
        nome = controle->accessibleName().trimmed();
    return nome;
}

QString TextoCamposObrigatorios() { return QStringLiteral("Você não preencheu os campos obrigatórios!"); }

QString MensagemCampoObrigatorio(const QWidget* controle)
{
    const QString nome = NomeCampo(controle);
    if (nome.isEmpty())
        return TextoCamposObrigatorios();
    return TextoCamposObrigatorios() + QStringLiteral("\nPreencha o campo \"%1\".").arg(nome);
}

bool CamposObrigatorios(QWidget* container)
{
    if (!container)
        return true;
    zv::SemEnterParaTab semEnter;
    for (QObject* filho : container->children()) {
        auto* w = qobject_cast<QWidget*>(filho);
        if (!w || !w->property("obrigatorio").toBool() || !vazio(w))
            continue;
        zv::mensagens().avisa(MensagemCampoObrigatorio(w));
        w->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

namespace FiltrosTecla {

std::function<void()> trocaBipe(std::function<void()> novo)
{
    std::function<void()> anterior = std::move(bipe());
    bipe() = std::move(novo);
    return anterior;
}

} // namespace FiltrosTecla
