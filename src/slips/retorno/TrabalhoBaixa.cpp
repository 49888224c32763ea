/*
 * Runs a list of stored return records through baixaBoleto() one after the other and tallies the
 * outcomes. run() announces each finished record with baixou() and sends the tally once with
 * terminou(), after a full pass as well as after an exception, so a receiver can rely on
 * terminou() as the end.
 */
#include "slips/retorno/TrabalhoBaixa.h"

#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"

TTrabalhoBaixa::TTrabalhoBaixa(QList<zv::boletos::RegistroRetorno> registros, zv::boletos::ContextoBaixa ctx, QObject* parent)
    : QThread(parent), m_registros(std::move(registros)), m_ctx(std::move(ctx))
{
    // Signals emitted in run() reach objects of another thread through a queue, which copies the
    // arguments and needs both types registered by name.
    qRegisterMetaType<zv::boletos::ResultadoBaixa>("zv::boletos::ResultadoBaixa");
    qRegisterMetaType<zv::boletos::ResumoBaixa>("zv::boletos::ResumoBaixa");
}

void TTrabalhoBaixa::run()
{
    zv::boletos::ResumoBaixa resumo;
    try {
        const auto parametros = zv::db::parametrosDe(QString::fromLatin1(NomesConexao::Principal));
        zv::db::comConexaoAvulsa(QStringLiteral("BaixaBoletos"), parametros, [&](const QSqlDatabase& db) {
            DefineConexaoDaThread(db.connectionName());
            for (int i = 0; i < m_registros.size(); ++i) {
                const zv::boletos::ResultadoBaixa r = zv::boletos::baixaBoleto(db, m_registros[i], m_ctx);
                switch (r.desfecho) {
                case zv::boletos::DesfechoBaixa::Baixado:
                    ++resumo.baixados;
                    if (!r.documentoCortado.isEmpty())
                        resumo.documentosCortados << r.documentoCortado;
                    break;
                case zv::boletos::DesfechoBaixa::ErroNaBaixa: ++resumo.erroNaBaixa; break;
                case zv::boletos::DesfechoBaixa::JaBaixado: ++resumo.jaBaixados; break;
                case zv::boletos::DesfechoBaixa::Falha:
                    ++resumo.falhas;
                    RegistraErro(QStringLiteral("TFormBoletoACBR.BaixaAutomatica"), m_registros[i].nossoNumero + QLatin1Char(' ') + r.motivo);
                    break;
                }
                Q_EMIT baixou(i, r);
            }
            DefineConexaoDaThread({});
            return 0;
        });
    } catch (const std::exception& e) {
        // Without a connection nothing was settled: every record still to do counts as failed.
        RegistraErro(QStringLiteral("TFormBoletoACBR.BaixaAutomatica"), zv::detalheDe(e));
        // Records that had already failed are counted again here, not added on top: of 10 records
        // with 3 settled, 1 refused and 1 failed before the exception, 10 - 3 - 1 - 0 gives 6,
        // that failure plus the 5 not reached.
        resumo.falhas = int(m_registros.size()) - resumo.baixados - resumo.erroNaBaixa - resumo.jaBaixados;
        DefineConexaoDaThread({});
    }
    Q_EMIT terminou(resumo);
}

#include "moc_TrabalhoBaixa.cpp"
