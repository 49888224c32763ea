#pragma once
#include "people/pessoas/FichaPessoa.h"
#include "people/pessoas/RegistroPessoa.h"
#include "people/pessoas/RespostaPessoa.h"

#include <QDate>
#include <QString>

// The doctor and patient registry's save and delete, without widgets. Doctors (role "M") and
// patients (role "X") are natural persons: Pessoa, P_Fisica (the CRM in dsInscricaoEstadual),
// Endereco and the first phone. No event-log row is written.
namespace zv::cadastros {

// What the save reads: the person block (a natural person; the CRM is the natural row's state
// registration, the birth date the masked field's text as typed) and the role.
struct TDadosMedico : TDadosCadastroPessoa {
    bool medico = true; // "Salvar como": doctor, else patient; written on creation only
};

namespace medicos {

inline constexpr const char* ClasseMetodoSalvar = "TfrmCdMedico.BtnMdSalvarClick";
inline constexpr const char* ClasseMetodoExcluir = "TfrmCdMedico.BtnMdExcluirClick";

// The data page's person block: name, e-mail and memo from the list, the address without a
// number, the natural person's documents and the CRM (the natural row's state registration).
TFicha ficha();

// "Médico" or "Paciente".
QString papel(bool medico);

// Creation only: another person of the same role holding the CPF refuses the save
// ("Este CPF já está cadastrado com o Médico --> 12 - Nome", focus EdtNome). The same CPF under
// another role is accepted. Ok otherwise.
TRespostaPessoa verificaCpf(const TDadosMedico& dados);

// Creates the person in one transaction (code written back to dados.cdPessoa): Pessoa (Ser "M"
// or "X", Existir "F"), P_Fisica, Endereco and the typed phone. The birth date must be a whole,
// valid date. Ok "Inclusão Ok!"; a failure rolls back, goes to the error log and answers
// "Não foi possivel salvar os dados!".
TRespostaPessoa inclui(TDadosMedico& dados);
// The doctor or patient as its change writes it (the Pessoa columns it edits, P_Fisica — a
// birth-date field not holding ten characters keeps the stored date —, Endereco): the copy a
// change saves against.
TCopiaPessoa copia(const TDadosMedico& dados);
// Writes the change in one transaction: the columns the user changed of Pessoa (not its role; with
// the change stamp), P_Fisica and Endereco (gravaCopia); the phones are the phone screen's.
// Ok "Alteração Ok!"; a person deleted or changed in those columns by another station since the
// load raises zv::db::CopiaVencida, nothing written; a failure rolls back and answers "Não foi
// possivel alterar os dados!".
TRespostaPessoa altera(TDadosMedico& dados);
// Deletes the doctor or patient with its natural-person, address and phone rows in one
// transaction (the screen checked the right and asked first). A code that is no doctor or patient
// is refused. Ok "<papel> excluído com sucesso!"; a failure rolls back and answers
// "Você não pode excluir esse <papel>!".
TRespostaPessoa exclui(int cdPessoa, bool medico);

} // namespace medicos
} // namespace zv::cadastros
