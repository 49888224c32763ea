/*
 * Checks a person's data and runs the writes that save or delete it. The checks answer with an
 * empty response when there is nothing to say, and verificaCidade also alters the data it is
 * given. Saves run as a callback inside gravaEmTransacao, where gravaCopia compares against the
 * loaded copy; excluiPessoa runs its own transaction. Ordinary failures become answers, while a
 * stale copy leaves as an exception, so callers must handle both.
 */
#include "people/pessoas/GravacaoPessoa.h"

#include "domain/pessoas/DAOPessoa.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/data/LogEventos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "platform/text/CpfCnpj.h"
#include "frame/session/EstadoLogin.h"

namespace zv::cadastros::pessoas {

bool documentoValido(const QString& numero, int tamanho)
{
    // The mask's punctuation goes first, so an untouched mask counts as blank. A CPF with 10
    // characters fails on its size, before the check digits are looked at.
    const QString d = zv::documento::caracteres(numero);
    return d.isEmpty() || (d.size() == tamanho && documentoConfere(d));
}

TDadosFisica comNascimento(TDadosFisica f)
{
    // The empty mask is also ten characters long, so the size test alone would keep it. A date
    // such as "15/03/198" has nine and is replaced.
    if (f.dtNascimento.size() != 10 || f.dtNascimento == QLatin1String("  /  /    "))
        f.dtNascimento = QStringLiteral("01/01/1900");
    return f;
}

zv::Currency valorDoCampo(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() ? zv::Currency() : zv::Currency::deTexto(t);
}

QString avisoSped(const QString& campo, const QString& documento)
{
    return QStringLiteral("Não é correto alteração do campo %1 porque o mesmo já está na EFD (SPED) deste mês.\r\n"
                          "Esta alteração vai gerar um erro no EFD (SPED).Dica: Fazer um novo cadastro para este %2, "
                          "ou aguarde a virada do mês.")
        .arg(campo, documento);
}

void registraEvento(const QSqlDatabase& db, const QString& evento, int cdPessoa)
{
    // Writing through the caller's connection makes the row part of its transaction: when a delete
    // is undone, its event goes too.
    LogEventos::registra(evento, QString::number(cdPessoa), {}, zv::Currency(), EstadoLogin().codigoUsuario(),
                         QStringLiteral("1"), {}, db);
}

TRespostaPessoa verificaDocumento(const TDadosCadastroPessoa& d, const QString& cnpjInvalido,
                                  const QString& cpfInvalido)
{
    // Only the document of the chosen kind is checked; whatever remains in the other kind's field
    // does not block the save.
    if (d.ehJuridica()) {
        if (!documentoValido(d.juridica.CGC, 14))
            return resposta(TipoResposta::Aviso, cnpjInvalido, QStringLiteral("MskCgc"), true);
    } else if (!documentoValido(d.fisica.dsCpf, 11)) {
        return resposta(TipoResposta::Aviso, cpfInvalido, QStringLiteral("MskCpf"), true);
    }
    return {};
}

TRespostaPessoa verificaCidade(TDadosCadastroPessoa& d)
{
    // Dropped before the test below, so a code left from an earlier choice cannot pass for the
    // city now shown.
    if (!d.cidadeSelecionada)
        d.endereco.cdMunicipio.clear();
    if (d.endereco.cdMunicipio.trimmed().isEmpty())
        return resposta(TipoResposta::Erro, QStringLiteral("Selecione a cidade novamente"), QStringLiteral("CbxCidade"));
    return {};
}

TRespostaPessoa verificaObrigatorios(const QList<std::pair<QString, const char*>>& obrigatorios)
{
    // The list's order decides which field is reported when several are blank.
    for (const auto& [valor, campo] : obrigatorios)
        if (valor.trimmed().isEmpty())
            return resposta(TipoResposta::Aviso, QStringLiteral("Você não preencheu os campos obrigatórios!"), QString::fromLatin1(campo));
    return {};
}

TCopiaPessoa copiaPessoa(const TDadosCadastroPessoa& d, const TDadosPessoa& pessoa, const QStringList& colunas,
                         const TDadosFisica& fisica)
{
    const bool juridica = d.ehJuridica();
    TCopiaPessoa c;
    c.pessoa = TDAOPessoa::colunasPessoa(pessoa, colunas);
    c.especie = juridica ? QStringLiteral("J") : QStringLiteral("F");
    // Just one of the two document rows goes into the copy, and it must agree with `especie` set
    // above.
    c.documentos = juridica ? TDAOPessoa::colunasJuridica(d.juridica) : TDAOPessoa::colunasFisica(fisica);
    c.endereco = TDAOPessoa::colunasEndereco(d.endereco);
    return c;
}

QString registroPessoa(const QString& papel, const TDadosCadastroPessoa& d)
{
    // The loaded name is preferred so that a refusal names the person as the user opened it, even
    // after the name was retyped.
    const QString nome = d.carregada ? d.carregada->mostrado.pessoa.value(QStringLiteral("nmPessoa")).toString()
                                     : d.pessoa.nmPessoa;
    return QStringLiteral("%1 %2 - %3").arg(papel).arg(d.cdPessoa).arg(nome.trimmed());
}

bool gravaCopia(const QSqlDatabase& db, const TDadosCadastroPessoa& d, const TCopiaPessoa& novo, const QString& papel,
                const zv::db::Colunas& comAlteracao)
{
    // Never against what is stored now: that would write over whatever another station did.
    if (!d.carregada)
        throw zv::db::CopiaVencida::naoCarregada(registroPessoa(papel, d), d.motivoSemCopia);
    return TDAOPessoa::alteraCopia(db, d.cdPessoa, *d.carregada, novo, registroPessoa(papel, d), comAlteracao);
}

zv::db::CopiaVencida pessoaExcluida(const QString& papel, int cdPessoa)
{
    return zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, QStringLiteral("%1 %2").arg(papel).arg(cdPessoa));
}

TRespostaPessoa gravaEmTransacao(const std::function<void(const QSqlDatabase&)>& grava, const QString& falha,
                                 const QString& sucesso, const char* classeMetodo)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        // Leaving the block before confirma undoes the writes, so `grava` signals failure simply
        // by throwing.
        zv::db::Transacao t(db);
        grava(db);
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // Caught ahead of the general handler, which would reduce it to the `falha` answer and
        // hide why the save was refused.
        throw;
    } catch (const std::exception& e) {
        if (classeMetodo)
            RegistraErro(QString::fromLatin1(classeMetodo), zv::detalheDe(e));
        return resposta(TipoResposta::Erro, falha);
    }
    return resposta(TipoResposta::Ok, sucesso);
}

TRespostaPessoa excluiPessoa(int cdPessoa, const TExclusaoPessoa& e)
{
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        // Refusals return before any delete has run, and the transaction ends unconfirmed.
        if (!e.comLancamentos.isEmpty() && possuiLancamentos(db, cdPessoa))
            return resposta(TipoResposta::Recusa, e.comLancamentos, e.campo);
        if (e.outraRecusa)
            if (const QString recusa = e.outraRecusa(db); !recusa.isEmpty())
                return resposta(TipoResposta::Recusa, recusa, e.campo);
        // Rows that belong to the person go first and the Pessoa row last, since they refer to it.
        apagaDependentes(db, cdPessoa, {});
        TDAOPessoa::apagaPapel(db, QString::fromLatin1(e.tabela), cdPessoa);
        // A false result means the person was already gone; the throw also undoes the deletes made
        // above.
        if (!TDAOPessoa::apagaPessoa(db, cdPessoa, {QStringLiteral("Lancto")}))
            throw pessoaExcluida(e.papel, cdPessoa);
        // Logged before confirma, so the event and the delete are stored together or not at all.
        registraEvento(db, e.evento, cdPessoa);
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        throw;
    } catch (const zv::db::RegistroEmUso& uso) {
        // Still named elsewhere (a launch another station wrote after the look above included).
        if (uso.em(QStringLiteral("Lancto")) && !e.comLancamentos.isEmpty())
            return resposta(TipoResposta::Recusa, e.comLancamentos, e.campo);
        // A reference from any other table gets the general failure text, as does a launch when
        // `comLancamentos` is empty.
        return resposta(TipoResposta::Erro, e.falha);
    } catch (const std::exception&) {
        return resposta(TipoResposta::Erro, e.falha);
    }
    return resposta(TipoResposta::Ok, e.sucesso);
}

} // namespace zv::cadastros::pessoas
