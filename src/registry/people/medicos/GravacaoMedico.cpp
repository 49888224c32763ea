#include "people/medicos/GravacaoMedico.h"

#include "domain/pessoas/DAOPessoa.h"
#include "platform/core/Erro.h"
#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

namespace zv::cadastros::medicos {

namespace {

using namespace zv::cadastros::pessoas;
using zv::dominio::TNovaPessoa;

QString ser(bool medico) { return medico ? QStringLiteral("M") : QStringLiteral("X"); }

// The birth date as typed: a whole and valid "dd/mm/yyyy", else an error (nothing is written).
QString nascimentoValido(const QString& texto)
{
    if (!QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid())
        throw zv::Erro(QStringLiteral("Data de nascimento inválida: ") + texto);
    return texto;
}

// The natural-person row (the CRM in the state registration's column).
TDadosFisica fisica(const TDadosMedico& d, const QString& nascimento)
{
    const TDadosFisica& f = d.fisica;
    return {digitos(f.dsCpf), f.dsIdentidade, nascimento, f.dsNaturalidade, f.dsInscricaoEstadual.toUpper()};
}

TDadosPessoa dadosPessoa(const TDadosMedico& d)
{
    TDadosPessoa p;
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
    return !zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Pessoa WHERE cdPessoa = :c AND Ser IN ('M', 'X')"),
                            {{"c", cdPessoa}}).isNull();
}

} // namespace

TFicha ficha()
{
    using O = OrigemCampo;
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
        const QString nascimento = nascimentoValido(d.fisica.dtNascimento);
        zv::db::Transacao t(db);
        // A natural person (dadosPessoa's kind "F").
        d.cdPessoa = TDAOPessoa::incluiPessoa(
            db, TNovaPessoa{ser(d.medico), dadosPessoa(d), fisica(d, nascimento), {}, d.endereco, {d.telefone}});
        t.confirma();
    } catch (const std::exception& e) {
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
        // Only a birth date of ten characters replaces the stored one.
        QString nascimento;
        const QString& digitada = d.fisica.dtNascimento;
        if (digitada.size() == 10 && digitada != QLatin1String("  /  /    ")) {
            nascimento = nascimentoValido(digitada);
        } else {
            const QDateTime antes = zv::db::momentoDe(zv::db::escalar(
                db, QStringLiteral("SELECT dtNascimento FROM P_Fisica WHERE cdPessoa = :c"), {{"c", d.cdPessoa}}));
            nascimento = antes.isValid() ? antes.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
        }
        TDAOPessoa::gravaFisicaJuridica(db, d.cdPessoa, QStringLiteral("F"), fisica(d, nascimento), {});
        const TDadosPessoa p = dadosPessoa(d);
        TDAOPessoa::grava(db, TDAOPessoa::Escrita::PessoaMedico,
                          {{QStringLiteral("DSATIVO"), p.ativo ? QStringLiteral("S") : QStringLiteral("N")},
                           {QStringLiteral("NMPESSOA"), p.nmPessoa},
                           {QStringLiteral("DTCADASTRO"),
                            p.dtCadastro.isValid() ? QVariant(p.dtCadastro) : QVariant(QMetaType(QMetaType::QDate))},
                           {QStringLiteral("DSEMAIL"), p.dsEmail.toLower().left(60)},
                           {QStringLiteral("DSMEMO"), p.dsMemo},
                           {QStringLiteral("DTALTERACAO"), zv::db::Relogio::agoraServidor(db).date()},
                           {QStringLiteral("DSUSUARIO"), usuarioAlteracao()},
                           {QStringLiteral("CDPESSOA"), d.cdPessoa}});
        TDAOPessoa::gravaEndereco(db, d.cdPessoa, d.endereco);
        t.confirma();
    } catch (const std::exception& e) {
        RegistraErro(QString::fromLatin1(ClasseMetodoSalvar), zv::detalheDe(e));
        return resposta(TipoResposta::Erro, QStringLiteral("Não foi possivel alterar os dados!"));
    }
    return resposta(TipoResposta::Ok, QStringLiteral("Alteração Ok!"));
}

TRespostaPessoa exclui(int cdPessoa, bool medico)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        // The rows of another role are never touched from here.
        if (!ehMedicoOuPaciente(db, cdPessoa))
            throw zv::Erro(QStringLiteral("A pessoa %1 não é médico nem paciente.").arg(cdPessoa));
        apagaDependentes(db, cdPessoa, QStringLiteral("F"));
        TDAOPessoa::apagaPessoa(db, cdPessoa);
        t.confirma();
    } catch (const std::exception& e) {
        RegistraErro(QString::fromLatin1(ClasseMetodoExcluir), zv::detalheDe(e));
        return resposta(TipoResposta::Erro, QStringLiteral("Você não pode excluir esse ") + papel(medico) + QStringLiteral("!"));
    }
    return resposta(TipoResposta::Ok, papel(medico) + QStringLiteral(" excluído com sucesso!"));
}

} // namespace zv::cadastros::medicos
