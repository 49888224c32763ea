/*
 * Checks, classifies and stores the evaluation points of a supplier, and reads them back. The
 * criteria table drives the work: the check, the search for changes and the comparison with the
 * stored points all walk it by position. A save first tests the maxima, then works out the class,
 * and inside one transaction locks the person, compares and writes. An outdated copy leaves as an
 * exception while other database failures come back as an Erro reply, so a caller has to handle
 * both.
 */
#include "people/fornecedores/GravacaoAvaliacao.h"

#include "domain/pessoas/DAOPessoa.h"
#include "frame/data/Conexoes.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"

namespace zv::cadastros::fornecedores {

namespace {

// The position of an entry is its identity: avaliacaoGravada selects its columns in this same
// order, and gravaAvaliacao compares the two by index. Adding or moving a criterion means changing
// that SELECT and the loops that count to 8 as well.
constexpr TQuesito Quesitos[8] = {
    {"edtAtendimento", "Atendimento", "Resposta dos pedidos solicitados", 5, &TPontosAvaliacao::atendimento},
    {"edtcomprometimento", "Comprometimento", "Transmissão das especificações do produto", 10,
     &TPontosAvaliacao::comprometimento},
    {"edtpontualidade", "Pontualidade", "Entrega no prazo combinado", 15, &TPontosAvaliacao::pontualidade},
    {"edtnaoconformidade", "Não Conformidade", "Concordância entre pedido e a nota fiscal", 20,
     &TPontosAvaliacao::naoConformidade},
    {"edtqualidade", "Qualidade", "Integridade do produto ou da embalagem", 25, &TPontosAvaliacao::qualidade},
    {"Edit3", "Atendimento", "Resposta dos pedidos solicitados", 5, &TPontosAvaliacao::atendPrestador},
    {"Edit4", "Pontualidade", "Realização no prazo combinado", 15, &TPontosAvaliacao::pontPrestador},
    {"Edit5", "Qualidade", "Atendimento aos requisitos", 25, &TPontosAvaliacao::qualPrestador},
};

// Position of edtqualidade in Quesitos; it has to follow if an entry is put before it.
constexpr int QualidadeFornecedor = 4; // its warning ends with "!"

} // namespace

// The span points at a constant array with static storage, so callers may keep it.
std::span<const TQuesito> quesitos() { return Quesitos; }

QString faixaExcedida(int indice)
{
    return indice == QualidadeFornecedor ? QStringLiteral("Ultrapassou a faixa de pontuação. Tente novamente!")
                                         : QStringLiteral("Ultrapassou a faixa de pontuação. Tente novamente");
}

double TPontosAvaliacao::totalFornecedor() const
{
    return atendimento + comprometimento + pontualidade + naoConformidade + qualidade;
}

double TPontosAvaliacao::totalPrestador() const { return atendPrestador + pontPrestador + qualPrestador; }

// The bands compare the score at the two decimals it shows: 25,1 + 24,8 + 25,1 is 75, not just under.
int classificacaoFornecedor(double total)
{
    // A total of 74,99 is class 2 and 29,99 is class 4. The five maxima add up to exactly 75, so
    // with points within them class 1 takes the maximum in every criterion.
    const double pontos = zv::arredondaFormatado(total, 2);
    return pontos >= 75 ? 1 : pontos >= 50 ? 2 : pontos >= 30 ? 3 : 4;
}

int classificacaoPrestador(double total)
{
    // Out of a possible 45, points of 5 + 15 + 20 make 40 and class 1, while 5 + 10 + 10 make 25
    // and class 2.
    const double pontos = zv::arredondaFormatado(total, 2);
    return pontos >= 40 ? 1 : pontos >= 25 ? 2 : pontos >= 15 ? 3 : 4;
}

TRespostaFornecedor verificaPontos(const TPontosAvaliacao& p)
{
    // Stops at the first excess in table order, so only one field is reported even if several are
    // too high. A value equal to the maximum passes: 5 in edtAtendimento is accepted, 5,01 is
    // refused.
    for (int i = 0; i < 8; ++i)
        if (p.*Quesitos[i].pontos > Quesitos[i].maximo) {
            TRespostaFornecedor r;
            r.tipo = TRespostaFornecedor::Tipo::Aviso;
            r.mensagem = faixaExcedida(i);
            r.campo = QString::fromLatin1(Quesitos[i].campo);
            return r;
        }
    return {};
}

TRespostaFornecedor gravaAvaliacao(int cdPessoa, const TPontosAvaliacao& p, bool novo,
                                   const std::optional<TPontosAvaliacao>& carregados, const QString& registro)
{
    // Refuses before the database is touched. When the check passes, this same Ok reply is reused
    // for the final success or error message.
    TRespostaFornecedor r = verificaPontos(p);
    if (!r.ok())
        return r;
    // Only the supplier total is classified and stored; the three provider points are written
    // without a class of their own.
    const int classe = classificacaoFornecedor(p.totalFornecedor());
    // The classification code goes to both columns that hold it.
    const QVariantMap valores{{QStringLiteral("ATENDIMENTO"), p.atendimento},
                              {QStringLiteral("COMPETITIVIDADE"), p.comprometimento},
                              {QStringLiteral("QUALIDADE"), p.qualidade},
                              {QStringLiteral("PONTUALIDADE"), p.pontualidade},
                              {QStringLiteral("CONFORMIDADE"), p.naoConformidade},
                              {QStringLiteral("NRCLASSE"), classe},
                              {QStringLiteral("DSCLASSE"), QString::number(classe)},
                              {QStringLiteral("ATEND"), p.atendPrestador},
                              {QStringLiteral("PONT"), p.pontPrestador},
                              {QStringLiteral("QUAL"), p.qualPrestador},
                              {QStringLiteral("CODIGO"), cdPessoa}};
    // Compares all eight points, so a change on the provider page alone also counts.
    const auto alterou = [&p](const TPontosAvaliacao& antes) {
        for (const TQuesito& q : Quesitos)
            if (!zv::db::valoresIguais(antes.*q.pontos, p.*q.pontos))
                return true;
        return false;
    };
    const QSqlDatabase db = ConexaoAtual();
    try {
        zv::db::Transacao t(db);
        // Without the loaded points there is nothing to compare with, and the write goes ahead
        // without these checks.
        if (carregados) {
            // The supplier locked first: gone since the pages were loaded, nothing is written.
            TDAOPessoa::alteraCopia(db, cdPessoa, {}, {}, registro);
            // Comes after the lock, so a deleted supplier is reported even when no point was
            // changed. Returning here leaves before the write and before confirma.
            if (!alterou(*carregados))
                return resposta(TipoResposta::Ok, novo ? QStringLiteral("Dados Salvos!") : QStringLiteral("Alteração ok!"));
            // The rating is one whole, written with its classification: a point another station
            // changed since the load refuses it.
            const QList<QVariant> gravados = avaliacaoGravada(cdPessoa).pontos;
            // Every point is compared, not just the edited ones: if comprometimento was loaded as
            // 10 and is now stored as 8, the save is refused even when the user only touched
            // qualidade. Otherwise the stored class could rest on points nobody saw together.
            for (int i = 0; i < 8; ++i)
                if (!zv::db::valoresIguais(gravados.value(i), (*carregados).*Quesitos[i].pontos))
                    throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado, registro);
        }
        // A later rating also marks the five criteria as applying.
        TDAOPessoa::grava(db, novo ? TDAOPessoa::Escrita::AvaliacaoFornecedorNova : TDAOPessoa::Escrita::AvaliacaoFornecedor,
                          valores);
        t.confirma();
    } catch (const zv::db::CopiaVencida&) {
        // Passed on before the general handler, which would turn it into a plain Erro reply and
        // hide that the data is outdated.
        throw;
    } catch (const std::exception&) {
        r.tipo = TRespostaFornecedor::Tipo::Erro;
        r.mensagem = novo ? QStringLiteral("Não foi possivel Salvar os dados!") : QStringLiteral("Não foi possivel Alterar os dados!");
        return r;
    }
    r.mensagem = novo ? QStringLiteral("Dados Salvos!") : QStringLiteral("Alteração ok!");
    return r;
}

TAvaliacaoGravada avaliacaoGravada(int cdPessoa)
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral(
        "SELECT nmPessoa, nrAtendimento, nrCompetitividade, nrPontualidade, nrConformidade, nrQualidade, "
        "nrAtend, nrPont, nrQual FROM Pessoa WHERE cdPessoa = :CODIGO"));
    q.executa({{"CODIGO", cdPessoa}});
    TAvaliacaoGravada r;
    // An unknown person gives an empty point list, while a known one gives eight entries even if
    // all are null.
    if (!q.proxima())
        return r;
    r.nome = q.valor(0).toString();
    // Column 0 is the name, hence i + 1. The values stay QVariant so that a null is still distinct
    // from 0.
    for (int i = 0; i < 8; ++i)
        r.pontos.append(q.valor(i + 1));
    return r;
}

} // namespace zv::cadastros::fornecedores
