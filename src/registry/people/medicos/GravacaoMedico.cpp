/*
 * Creates, changes and deletes the people whose role is "M" or "X", answering with a
 * TRespostaPessoa and leaving the display to the caller. inclui and altera turn the same
 * TDadosMedico into rows through dadosPessoa and fisica: inclui creates the person outright, while
 * altera hands the copy built by copia to gravaCopia. Each write runs inside a Transacao whose
 * confirma comes last, so an exception on the way leaves nothing confirmed. Neither write calls
 * verificaCpf, so the caller has to run it before inclui.
 */
#include "people/medicos/GravacaoMedico.h"

#include "domain/pessoas/DAOPessoa.h"
#include "platform/core/Erro.h"
#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "people/pessoas/GravacaoPessoa.h"

namespace zv::cadastros::medicos {

namespace {

using namespace zv::cadastros::pessoas;
using zv::dominio::TNovaPessoa;

// The role letter stored in Pessoa.Ser. ehMedicoOuPaciente spells out the same two letters in its
// SQL, so both places must change together.
QString ser(bool medico) { return medico ? QStringLiteral("M") : QStringLiteral("X"); }

// The birth date as typed: a whole and valid "dd/mm/yyyy", else an error (nothing is written).
QString nascimentoValido(const QString& texto)
{
    // A date that does not exist, such as "31/02/2020", fails here, and so does an untouched mask.
    if (!QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid())
        throw zv::Erro(QStringLiteral("Data de nascimento inválida: ") + texto);
    return texto;
}

// The natural-person row (the CRM in the state registration's column).
TDadosFisica fisica(const TDadosMedico& d, const QString& nascimento)
{
    // The values below are positional and must follow the field order of TDadosFisica. The birth
    // date comes from the parameter, not from f, so that each caller decides whether it is checked
    // or left out.
    const TDadosFisica& f = d.fisica;
    return {digitos(f.dsCpf), f.dsIdentidade, nascimento, f.dsNaturalidade, f.dsInscricaoEstadual.toUpper()};
}

TDadosPessoa dadosPessoa(const TDadosMedico& d)
{
    TDadosPessoa p;
    // Trimmed before the cut, so blanks in front do not use up the 35 characters: three blanks and
    // 35 letters keep all 35 letters.
    p.nmPessoa = d.pessoa.nmPessoa.trimmed().left(35);
    p.Existir = QStringLiteral("F");
    p.dtCadastro = d.pessoa.dtCadastro;
    p.ativo = d.pessoa.ativo;
    p.dsMemo = d.pessoa.dsMemo;
    p.dsEmail = d.pessoa.dsEmail;
    return p;
}

// Whether the code is a doctor or a patient.
bool ehMedicoOuPaciente(const QSqlDatabase& db, int cdPessoa)
{
    // With no matching row the scalar is null, so an unknown code and a person of another role
    // both answer false; exclui tells them apart with a second query.
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Pessoa WHERE cdPessoa = :c AND Ser IN ('M', 'X')"),
                            {{"c", cdPessoa}}).isNull();
}

} // namespace

TCopiaPessoa copia(const TDadosMedico& d)
{
    TCopiaPessoa c;
    // The role and the kind stay as created.
    c.pessoa = TDAOPessoa::colunasPessoa(dadosPessoa(d), {QStringLiteral("dsAtivo"), QStringLiteral("nmPessoa"),
                                                          QStringLiteral("dtCadastro"), QStringLiteral("dsEmail"),
                                                          QStringLiteral("dsMemo")});
    // Only a birth date of ten characters replaces the stored one.
    const QString& digitada = d.fisica.dtNascimento;
    // The untouched mask also has ten characters (2+1+2+1+4), so the length alone would send it to
    // nascimentoValido, which throws. "12/05/198" has nine and keeps the stored date, while
    // "31/02/2020" has ten and raises the error.
    const bool comNascimento = digitada.size() == 10 && digitada != QLatin1String("  /  /    ");
    c.especie = QStringLiteral("F");
    c.documentos = TDAOPessoa::colunasFisica(fisica(d, comNascimento ? nascimentoValido(digitada) : QString()));
    // fisica was given an empty date as a placeholder. The column has to leave the copy, or that
    // empty value would stand as the new birth date.
    if (!comNascimento)
        c.documentos->remove(QStringLiteral("dtNascimento"));
    c.endereco = TDAOPessoa::colunasEndereco(d.endereco);
    return c;
}

TFicha ficha()
{
    using O = OrigemCampo;
    // The O::Lista fields are looked up by column name, and the address ones use captions such as
    // "Endereço", so the list must keep supplying exactly these names.
    return ficha::junta({{{"EdtNome", O::Lista, "nmPessoa", campo::nome},
                          {"EdtEmail", O::Lista, "dsEmail", campo::email},
                          {"MmCliente", O::Lista, "dsMemo", campo::memo},
                          {"EdtEndereco", O::Lista, "Endereço", campo::logradouro},
                          {"EdtComplemento", O::Lista, "Complemento", campo::complemento},
                          {"EdtCep", O::Lista, "CEP", campo::cep, Digitos},
                          {"EdtBairro", O::Lista, "Bairro", campo::bairro}},
                         ficha::documentosFisica(),
                         {{"edtCRM", O::Fisica, nullptr, campo::inscricaoFisica}}});
}

QString papel(bool medico) { return medico ? QStringLiteral("Médico") : QStringLiteral("Paciente"); }

TRespostaPessoa verificaCpf(const TDadosMedico& d)
{
    // A change gets the default answer, which counts as Ok, without any query.
    if (!d.novo)
        return {};
    const auto outro = documentoDuplicado(ConexaoAtual(), ser(d.medico), QStringLiteral("F"), d.fisica.dsCpf, 0);
    if (!outro)
        return {};
    return resposta(TipoResposta::Recusa,
                    QStringLiteral("Este CPF já está cadastrado com o ") + papel(d.medico) + QStringLiteral(" --> ")
                        + QString::number(outro->cdPessoa) + QStringLiteral(" - ") + outro->nmPessoa,
                    QStringLiteral("EdtNome"));
}

TRespostaPessoa inclui(TDadosMedico& d)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        // Checked before the transaction opens, but inside the try, so a bad date is logged and
        // answered like any other failure.
        const QString nascimento = nascimentoValido(d.fisica.dtNascimento);
        zv::db::Transacao t(db);
        // A natural person (dadosPessoa's kind "F").
        d.cdPessoa = TDAOPessoa::incluiPessoa(
            db, TNovaPessoa{ser(d.medico), dadosPessoa(d), fisica(d, nascimento), {}, d.endereco, {d.telefone}});
        // d.cdPessoa is already filled at this point. The caller can count on it only when the
        // answer is Ok, because confirma itself may still throw.
        t.confirma();
    } catch (const std::exception& e) {
        // The transaction object was destroyed on leaving the try block, so the log entry is made
        // outside it.
        RegistraErro(QString::fromLatin1(ClasseMetodoSalvar), zv::detalheDe(e));
        return resposta(TipoResposta::Erro, QStringLiteral("Não foi possivel salvar os dados!"));
    }
    return resposta(TipoResposta::Ok, QStringLiteral("Inclusão Ok!"));
}

TRespostaPessoa altera(TDadosMedico& d)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        // copia(d) runs inside the try as well: an invalid ten-character birth date ends in the
        // general error answer below and nothing is saved.
        gravaCopia(db, d, copia(d), d.medico ? QStringLiteral("o médico") : QStringLiteral("o paciente"),
                   TDAOPessoa::carimboAlteracao(db));
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // This catch has to stand before the general one, which would turn the refusal into "Não
        // foi possivel alterar os dados!". The caller handles the exception.
        throw;
    } catch (const std::exception& e) {
        RegistraErro(QString::fromLatin1(ClasseMetodoSalvar), zv::detalheDe(e));
        return resposta(TipoResposta::Erro, QStringLiteral("Não foi possivel alterar os dados!"));
    }
    return resposta(TipoResposta::Ok, QStringLiteral("Alteração Ok!"));
}

// medico only picks the words of the messages. The check accepts both roles, whichever one the
// caller names.
TRespostaPessoa exclui(int cdPessoa, bool medico)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        // The rows of another role are never touched from here.
        if (!ehMedicoOuPaciente(db, cdPessoa)) {
            // No row at all means the person is already gone and ends as a warning; a row with
            // another role ends as an error.
            if (zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Pessoa WHERE cdPessoa = :c"), {{"c", cdPessoa}}).isNull())
                throw pessoaExcluida(medico ? QStringLiteral("o médico") : QStringLiteral("o paciente"), cdPessoa);
            throw zv::Erro(QStringLiteral("A pessoa %1 não é médico nem paciente.").arg(cdPessoa));
        }
        // The dependent rows go before the Pessoa row they belong to, in the same transaction.
        apagaDependentes(db, cdPessoa, QStringLiteral("F"));
        TDAOPessoa::apagaPessoa(db, cdPessoa);
        t.confirma();
    } catch (const zv::db::CopiaVencida& e) {
        // Already gone: said so.
        return resposta(TipoResposta::Aviso, e.mensagem());
    } catch (const std::exception& e) {
        // The user sees only the general refusal; the actual reason is found in the error log.
        RegistraErro(QString::fromLatin1(ClasseMetodoExcluir), zv::detalheDe(e));
        return resposta(TipoResposta::Erro, QStringLiteral("Você não pode excluir esse ") + papel(medico) + QStringLiteral("!"));
    }
    return resposta(TipoResposta::Ok, papel(medico) + QStringLiteral(" excluído com sucesso!"));
}

} // namespace zv::cadastros::medicos
