#pragma once
#include "people/pessoas/RespostaPessoa.h"
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QString>

// The agreement registry's list, save and delete, without widgets. An agreement is a legal person
// of role "V" with an empty P_Juridica row and nothing else. Professionals share the role letter
// and are told apart by their Profissional row: they are never listed, renamed or deleted here.
// No event-log row is written.
namespace zv::cadastros::convenios {

// The list's filter fields, in the order of the screen's filter combo.
enum class CampoFiltroConvenio { Todos, Convenio };

// "Código" and "Convênio" of the agreements, by code; with the filter "Convênio" the name is a
// bound LIKE pattern (the text followed by "%", compared through zv_fold).
ConsultaPreparada consultaConvenios(int campo, const QString& texto);

// Creates the agreement in one transaction (Pessoa: Ser "V", Existir "J", active, registered
// `hoje`; P_Juridica) and writes its code back. Ok "Inclusão Ok!"; a failure rolls back and
// answers "Não foi possivel salvar os dados!" with the database's reason on the next line.
TRespostaPessoa inclui(int& cdPessoa, const QString& nome, const QDate& hoje);
// Renames the agreement whose name the screen showed as `nomeCarregado` (dtAlteracao `hoje`; a name
// left as it was writes nothing). Ok "ALteração Ok!"; an agreement deleted, or renamed by another
// station since the load, raises zv::db::CopiaVencida, nothing written; a code that is no
// agreement, or a failure, answers "Não foi possivel salvar os dados!" with the reason.
TRespostaPessoa altera(int cdPessoa, const QString& nomeCarregado, const QString& nome, const QDate& hoje);
// Deletes the agreement's P_Juridica and Pessoa rows in one transaction (the screen checked the
// right and asked first). Ok "Convênio excluído com sucesso!"; an agreement another station deleted
// meanwhile is said so; a code that is no agreement, or a failure, answers "Você Não pode excluir
// este Convênio!" and deletes nothing.
TRespostaPessoa exclui(int cdPessoa);

} // namespace zv::cadastros::convenios
