/*
 * Builds the edits and lists of a service-call data page, parses their masked times and dates, and
 * moves a call between those fields and a TLinhaChamado. Parsing has two layers: leHora and leData
 * answer nothing on bad text; confereHora and confereData turn that into a message and the focus,
 * while horaDoCampo and dataDoCampo turn it into a zv::Erro. leChamadoDaTela goes through the
 * throwing pair. vigiaCampo runs the exit checks from a register's event filter and also limits
 * the memos. A name list and its code list hold the same entries in the same order, so one index
 * serves both.
 */
#include "makerlink/chamadostecnicos/CamposChamado.h"
#include "platform/core/Erro.h"

#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/PecasTela.h"
#include "frame/shell/Principal.h"
#include "makerlink/chamadostecnicos/ModeloChamado.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStringList>

namespace zv::chamadostecnicos {

QLineEdit* campoTexto(QWidget* pai, const char* nome, const QString& mascara)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    return e;
}

QComboBox* lista(QWidget* pai, const char* nome, bool editavel)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    if (editavel)
        c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

bool mascaraVazia(const QString& texto)
{
    // Only digits count, since the mask's separators stay in the text: "::" and "//" are empty,
    // "0::" is not.
    for (QChar c : texto)
        if (c.isDigit())
            return false;
    return true;
}

std::optional<QTime> leHora(const QString& texto)
{
    // Blanks are dropped before the split, so "8 :30:00" gives 8, 30 and 0.
    const QStringList partes = QString(texto).remove(QLatin1Char(' ')).split(QLatin1Char(':'));
    if (partes.size() != 3)
        return std::nullopt;
    bool ok[3];
    const int h = partes[0].toInt(&ok[0]), m = partes[1].toInt(&ok[1]), s = partes[2].toInt(&ok[2]);
    const QTime t(h, m, s);
    // The flags matter because a failed toInt gives 0: without them ":30:00" would read as half
    // past midnight. 25:00:00 converts well but fails QTime::isValid.
    if (!ok[0] || !ok[1] || !ok[2] || !t.isValid())
        return std::nullopt;
    return t;
}

std::optional<QDate> leData(const QString& texto)
{
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QTime horaDoCampo(const QString& texto, const QString& campo)
{
    // Tested before parsing, because leHora answers nothing for an empty mask too and the field
    // would end in the error below.
    if (mascaraVazia(texto))
        return QTime(0, 0);
    if (const std::optional<QTime> h = leHora(texto))
        return *h;
    throw zv::Erro(QStringLiteral("Hora inválida no campo \"%1\": \"%2\".").arg(campo, texto.trimmed()));
}

QDate dataDoCampo(const QString& texto, const QString& campo)
{
    if (mascaraVazia(texto))
        return {};
    if (const std::optional<QDate> d = leData(texto))
        return *d;
    throw zv::Erro(QStringLiteral("Data inválida no campo \"%1\": \"%2\".").arg(campo, texto.trimmed()));
}

void enche(QComboBox* nomes, QComboBox* codigos, const QList<std::pair<QString, int>>& linhas)
{
    // `nomes` stays silent for the whole refill, `codigos` only while it is cleared. A caller that
    // must not react while the codes are added blocks that list itself.
    const QSignalBlocker a(nomes);
    nomes->clear();
    if (codigos) {
        const QSignalBlocker b(codigos);
        codigos->clear();
    }
    for (const auto& [nome, codigo] : linhas) {
        nomes->addItem(nome, codigo);
        if (codigos)
            codigos->addItem(QString::number(codigo), codigo);
    }
    // Adding to an empty list can select its first entry, so the choice is undone at the end.
    nomes->setCurrentIndex(-1);
    if (codigos)
        codigos->setCurrentIndex(-1);
}

QHBoxLayout* linhaPeriodo(QWidget* pai, QDateEdit* inicio, QDateEdit* fim)
{
    auto* l = new QHBoxLayout;
    l->addWidget(inicio);
    l->addWidget(RotuloTela(QStringLiteral("à"), pai));
    l->addWidget(fim);
    l->addStretch(1);
    return l;
}

QHBoxLayout* linhaNomeCodigo(QComboBox* nomes, QComboBox* codigos)
{
    auto* l = new QHBoxLayout;
    l->addWidget(nomes, 1);
    l->addWidget(codigos);
    return l;
}

void esqueceNomeAoDigitar(QComboBox* nomes, QComboBox* codigos)
{
    desfazEscolhaAoDigitar(nomes, [codigos] { esqueceEscolha(codigos); });
}

QString nomeEscolhido(const QComboBox* nomes) { return nomes->itemText(nomes->currentIndex()); }

bool recusaNomeDigitado(QComboBox* nomes, const QString& aviso)
{
    // A disabled list, a chosen entry and a blank box all pass; what is refused is text with no
    // entry behind it.
    if (!nomes->isEnabled() || nomes->currentIndex() >= 0 || nomes->currentText().trimmed().isEmpty())
        return false;
    zv::mensagens().informa(aviso);
    nomes->setFocus();
    return true;
}

void emPar(QObject* dono, QComboBox* a, QComboBox* b)
{
    // The comparison ends the exchange when two lists are joined both ways: `a` moves `b`, and the
    // answer from `b` finds `a` already there. An index of -1 is passed on too, so undoing one
    // choice undoes the other.
    QObject::connect(a, &QComboBox::currentIndexChanged, dono, [b](int i) {
        if (b->currentIndex() != i)
            b->setCurrentIndex(i);
    });
}

bool confereHora(QLineEdit* campo)
{
    // Filled in before the parse, which would refuse an untouched field as unreadable.
    if (mascaraVazia(campo->text()))
        campo->setText(QStringLiteral("00:00:00"));
    const auto hora = leHora(campo->text());
    if (!hora) {
        zv::mensagens().informa(QStringLiteral("Hora inválida!"));
        campo->setFocus();
        return false;
    }
    campo->setText(hora->toString(QStringLiteral("hh:mm:ss")));
    return true;
}

bool confereData(QLineEdit* campo)
{
    if (mascaraVazia(campo->text()) || leData(campo->text()))
        return true;
    zv::mensagens().informa(QStringLiteral("Data inválida!"));
    campo->setFocus();
    return false;
}

TLinhaChamado leChamadoDaTela(const CamposDadosChamado& c)
{
    TLinhaChamado l;
    l.cdChamado = c.numero->text().toInt();
    l.dtData = c.data->date();
    // From here on an unreadable time or date throws zv::Erro, so the caller gets a complete call
    // or none.
    l.hrmarcada = TDAOChamado::textoHora(horaDoCampo(c.horaMarcada->text(), QStringLiteral("Hora marcada")));
    l.dsTipo = letraTipo(c.tipo->currentText());
    l.dsStatus = letraStatus(c.status->currentText());
    // Without a chosen entry the code is 0, whatever text the box shows.
    l.cdPessoa = c.cliente->currentIndex() >= 0 ? c.cliente->currentData().toInt() : 0;
    l.cdPessoa_1 = c.tecnico->currentIndex() >= 0 ? c.tecnico->currentData().toInt() : 0;
    l.dsContato = c.contato->text();
    l.dsCausa = c.causa->toPlainText();
    l.solucao = c.solucao->toPlainText();
    l.dtChegada = dataDoCampo(c.dataChegada->text(), QStringLiteral("Data de chegada"));
    l.dtSaida = dataDoCampo(c.dataSaida->text(), QStringLiteral("Data de saída"));
    l.hrChegada = horaDoCampo(c.horaChegada->text(), QStringLiteral("Hora de chegada"));
    l.hrSaida = horaDoCampo(c.horaSaida->text(), QStringLiteral("Hora de saída"));
    return l;
}

void mostraChamadoNaTela(const CamposDadosChamado& c, const TLinhaChamado& l)
{
    const auto hora = [](const QTime& t) { return (t.isValid() ? t : QTime(0, 0)).toString(QStringLiteral("hh:mm:ss")); };
    const auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    c.numero->setText(QString::number(l.cdChamado));
    c.data->setDate(l.dtData);
    // The stored time as the program wrote it; a blank one shows midnight.
    const std::optional<QTime> marcada = leHora(l.hrmarcada);
    c.horaMarcada->setText(hora(marcada ? *marcada : QTime(0, 0)));
    // A letter without a caption is skipped, so the status box keeps what it showed before.
    if (const QString s = legendaStatus(l.dsStatus); !s.isEmpty())
        c.status->setCurrentText(s);
    // A code that is not in the list gives -1, which leaves no technician chosen instead of the
    // previous call's.
    c.tecnico->setCurrentIndex(c.tecnico->findData(l.cdPessoa_1));
    c.contato->setText(l.dsContato);
    c.causa->setPlainText(l.dsCausa);
    c.solucao->setPlainText(l.solucao);
    c.dataChegada->setText(data(l.dtChegada));
    c.dataSaida->setText(data(l.dtSaida));
    c.horaChegada->setText(hora(l.hrChegada));
    c.horaSaida->setText(hora(l.hrSaida));
}

bool vigiaCampo(const CamposVigiados& campos, QObject* alvo, QEvent* e)
{
    // A popup, such as the edit's context menu, takes the focus only for a while and does not
    // count as leaving the field.
    if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        auto* campo = qobject_cast<QLineEdit*>(alvo);
        if (campo && !campo->isReadOnly()) {
            // Tested ahead of the plain times: confereHora would fill the empty field with
            // 00:00:00 and the required time would pass.
            if (campos.horasExigidas.contains(campo) && mascaraVazia(campo->text())) {
                zv::mensagens().informa(QStringLiteral("Hora inválida!"));
                campo->setFocus();
            } else if (campos.horas.contains(campo)) {
                confereHora(campo);
            } else if (campo == campos.dataSaida) {
                confereData(campo);
            } else if (campo == campos.dataChegada && confereData(campo) && campos.dataSaida) {
                campos.dataSaida->setText(campo->text());
            }
        }
    }
    auto* memo = qobject_cast<QPlainTextEdit*>(alvo);
    if (!memo || !campos.memos.contains(memo))
        return false;
    // Inside a memo Enter breaks the line instead of moving to the next field.
    if (e->type() == QEvent::FocusIn)
        TFormPrincipal::NaoProcessaMsg();
    else if (e->type() == QEvent::FocusOut)
        TFormPrincipal::ProcessaMsg();
    else if (e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool permitida = k->key() == Qt::Key_Backspace || k->text() == QLatin1String(".") || k->key() == Qt::Key_Tab ||
                               k->key() == Qt::Key_Backtab || k->text().isEmpty();
        // Lines are counted before the key acts. With linhasMemo at 6, Enter on the sixth line
        // still opens a seventh; from then on 7 > 6 holds and only the keys in `permitida` pass,
        // among them those without text, such as the arrows.
        return memo->blockCount() > campos.linhasMemo && !permitida;
    }
    return false;
}

} // namespace zv::chamadostecnicos
