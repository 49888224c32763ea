#pragma once
#include "domain/posvenda/DAOChamado.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <optional>
#include <utility>

class QComboBox;
class QHBoxLayout;
class QDateEdit;
class QEvent;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QWidget;

// The data-page pieces both service-call registers use: masked time and date edits, their exit
// checks and the parallel name and code lists.
namespace zv::chamadostecnicos {

// A text edit with its object name and, when given, its input mask.
QLineEdit* campoTexto(QWidget* pai, const char* nome, const QString& mascara = {});
// A drop-down list; an editable one never inserts what is typed.
QComboBox* lista(QWidget* pai, const char* nome, bool editavel = false);
// Whether a masked edit holds no digit (the user typed nothing).
bool mascaraVazia(const QString& texto);
// A time typed in a "90:00:00" edit ("8 :30:00", "08:30:00"); none when it does not read.
std::optional<QTime> leHora(const QString& texto);
// A "dd/MM/yyyy" date; none when it does not read.
std::optional<QDate> leData(const QString& texto);
// A box's time or date as a save stores it: an empty mask is 00:00:00 (no date); anything else that
// does not read ("25:00:00", "31/02/2024") is refused naming the field (zv::Erro), never stored as
// midnight or as no date.
QTime horaDoCampo(const QString& texto, const QString& campo);
QDate dataDoCampo(const QString& texto, const QString& campo);
// Fills a name list (the code as each entry's data) and, when given, its code list in the same
// order; nothing chosen.
void enche(QComboBox* nomes, QComboBox* codigos, const QList<std::pair<QString, int>>& linhas);
// A period on one line: the start, "à" and the end, then the remaining width.
QHBoxLayout* linhaPeriodo(QWidget* pai, QDateEdit* inicio, QDateEdit* fim);
// A name list beside its code list, the names taking the width.
QHBoxLayout* linhaNomeCodigo(QComboBox* nomes, QComboBox* codigos);
// A print page's name list: a name typed over the chosen one undoes the choice and its code, so the
// print never takes a person the list no longer shows.
void esqueceNomeAoDigitar(QComboBox* nomes, QComboBox* codigos);
// The chosen entry's name (empty without a choice).
QString nomeEscolhido(const QComboBox* nomes);
// A name typed that is no entry of its enabled list: `aviso` is shown, the list takes the focus and
// the answer is true (the print stops).
bool recusaNomeDigitado(QComboBox* nomes, const QString& aviso);
// Keeps `b` on the entry `a` shows.
void emPar(QObject* dono, QComboBox* a, QComboBox* b);
// A time edit's exit check: empty becomes "00:00:00"; an unreadable time says "Hora inválida!" and
// keeps the focus; a readable one is rewritten "hh:mm:ss".
bool confereHora(QLineEdit* campo);
// A date edit's exit check: empty or a date; otherwise "Data inválida!" and the focus stays.
bool confereData(QLineEdit* campo);

// The data-page fields both registers share.
struct CamposDadosChamado {
    QLineEdit* numero = nullptr;
    QDateEdit* data = nullptr;
    QLineEdit* horaMarcada = nullptr;
    QComboBox* tipo = nullptr;
    QComboBox* status = nullptr;
    QComboBox* tecnico = nullptr; // each entry's data is the code
    QComboBox* cliente = nullptr;
    QLineEdit* contato = nullptr;
    QPlainTextEdit* causa = nullptr;
    QPlainTextEdit* solucao = nullptr;
    QLineEdit* dataChegada = nullptr;
    QLineEdit* horaChegada = nullptr;
    QLineEdit* dataSaida = nullptr;
    QLineEdit* horaSaida = nullptr;
};
// The call the fields show (no materials, no closing time): an unreadable time counts as midnight,
// an empty date as none.
TLinhaChamado leChamadoDaTela(const CamposDadosChamado& c);
// Shows a stored call in the fields, except its kind and customer, which each register shows its
// own way: times "hh:mm:ss" (midnight when none), dates "dd/MM/yyyy" (empty when none), the status
// only when its letter is known, the technician at the entry of its code.
void mostraChamadoNaTela(const CamposDadosChamado& c, const TLinhaChamado& linha);

// The data page's edits watched by a register's event filter: the time edits and the arrival and
// departure dates are checked when left (a masked edit left incomplete gives no editingFinished);
// leaving a good arrival date copies it to the departure date. Inside the memos Enter breaks the
// line, and past `linhasMemo` lines only Backspace, the period and the moving keys are typed.
struct CamposVigiados {
    QList<QLineEdit*> horas;
    // Of `horas`, those that must hold a time when left (an empty one is "Hora inválida!" instead
    // of "00:00:00"): the appointment and closing times of the register with e-mail.
    QList<QLineEdit*> horasExigidas;
    QLineEdit* dataChegada = nullptr;
    QLineEdit* dataSaida = nullptr;
    QList<QPlainTextEdit*> memos;
    int linhasMemo = 6;
};
// Runs the checks for one event; true when the event is to be dropped (a key past the memo's lines).
bool vigiaCampo(const CamposVigiados& campos, QObject* alvo, QEvent* e);

} // namespace zv::chamadostecnicos
