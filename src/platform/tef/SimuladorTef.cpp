/*
 * Plays the client's side of the exchange through files alone, polling the request folders on a
 * timer. A tick reads a request, deletes it, records its lines and passes them to that protocol's
 * handler, which writes the status file first and then, if the mode and the kind of request call
 * for it, the answer. The public fields are read as each request is handled, so a test may change
 * them between requests. The timer needs a running event loop in the object's thread.
 */
#include "platform/tef/SimuladorTef.h"

#include "platform/tef/ArquivosTef.h"
#include "platform/text/Win1252.h"

#include <QDir>
#include <QFile>

namespace zv::tef {

SimuladorTef::SimuladorTef(QString pastaRequisicao, QString pastaResposta, QObject* pai)
    : QObject(pai), m_pastaRequisicao(std::move(pastaRequisicao)), m_pastaResposta(std::move(pastaResposta))
{
    connect(&m_timer, &QTimer::timeout, this, &SimuladorTef::verifica);
}

void SimuladorTef::defineBanese(const QString& pastaRequisicao, const QString& pastaResposta)
{
    // While the request folder is empty, verifica skips the bank's exchange. inicia makes only the
    // two card-terminal folders; the bank's answer folder is made by atendeBanese.
    m_pastaRequisicaoBanese = pastaRequisicao;
    m_pastaRespostaBanese = pastaResposta;
}

void SimuladorTef::inicia(int intervaloMs)
{
    QDir().mkpath(m_pastaRequisicao);
    QDir().mkpath(m_pastaResposta);
    m_timer.start(intervaloMs);
}

void SimuladorTef::para() { m_timer.stop(); }

void SimuladorTef::escreveResposta(const QString& pasta, const QString& nome, const QStringList& linhas)
{
    // Written aside and renamed, as a client does, so the program never reads half an answer.
    QDir dir(pasta);
    const QString temp = dir.filePath(nome + QStringLiteral(".sim"));
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    f.write(zv::win1252::codifica(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    f.close();
    // QFile::rename does not replace an existing file, so an earlier answer must go first.
    dir.remove(nome);
    QFile::rename(temp, dir.filePath(nome));
}

void SimuladorTef::verifica()
{
    // The request stays in its folder, so the program's wait runs out and the program can still
    // withdraw it.
    if (modo == Modo::Mudo)
        return;
    const Protocolo p = protocoloIntPos();
    QDir req(m_pastaRequisicao);
    if (req.exists(p.requisicao)) {
        const QStringList linhas = leLinhas(req.filePath(p.requisicao));
        // Deleted before the status is written: once the program sees the status it may send its
        // next request under this same name, which a later delete would destroy.
        req.remove(p.requisicao);
        requisicoes << linhas;
        atende(linhas);
    }
    if (m_pastaRequisicaoBanese.isEmpty())
        return;
    const Protocolo b = protocoloBanese();
    QDir reqB(m_pastaRequisicaoBanese);
    if (reqB.exists(b.requisicao)) {
        const QStringList linhas = leLinhas(reqB.filePath(b.requisicao));
        reqB.remove(b.requisicao);
        requisicoesBanese << linhas;
        atendeBanese(linhas);
    }
}

void SimuladorTef::atende(const QStringList& linhas)
{
    const Protocolo p = protocoloIntPos();
    // The value starts at index 10, so "000-000 = CRT" gives "CRT"; an empty list gives an empty
    // header.
    const QString cabecalho = linhas.value(0).mid(10).trimmed();
    const QString id = identificacaoDe(linhas);
    if (cabecalho == QLatin1String("CNF") && !reconheceConfirmacao)
        return;
    escreveResposta(m_pastaResposta, p.status, {QStringLiteral("000-000 = ") + cabecalho, QStringLiteral("001-000 = ") + id});
    // Sales (CRT) and cancellations (CNC) go on to an answer; any other header ends with the
    // status file.
    if (modo == Modo::SoReconhece || (cabecalho != QLatin1String("CRT") && cabecalho != QLatin1String("CNC")))
        return;
    QString valor;
    for (const QString& l : linhas)
        if (l.startsWith(QStringLiteral("003-000")))
            valor = l.mid(10).trimmed();
    QStringList r{QStringLiteral("000-000 = ") + cabecalho, QStringLiteral("001-000 = ") + id,
                  QStringLiteral("003-000 = ") + valor};
    if (modo == Modo::Recusa) {
        r << QStringLiteral("009-000 = 1") << QStringLiteral("030-000 = ") + mensagemRecusa;
    } else {
        r << QStringLiteral("009-000 = 0");
        if (cabecalho == QLatin1String("CRT"))
            r << camposAprovacao;
        else
            r << QStringLiteral("027-000 = CANC0001");
        r << QStringLiteral("028-000 = 2") << QStringLiteral("029-001 = \"COMPROVANTE DE TESTE\"")
          << QStringLiteral("029-002 = \"VALOR: %1\"").arg(valor) << QStringLiteral("030-000 = TRANSACAO APROVADA")
          << QStringLiteral("031-000 = OBRIGADO");
    }
    r << QStringLiteral("999-999 = 0");
    escreveResposta(m_pastaResposta, p.resposta, r);
}

void SimuladorTef::atendeBanese(const QStringList& linhas)
{
    const Protocolo b = protocoloBanese();
    QDir().mkpath(m_pastaRespostaBanese);
    escreveResposta(m_pastaRespostaBanese, b.status, {QStringLiteral("OK")});
    // The confirmation "CF…" needs no answer; a sale "SP…" is answered unless the client stays silent.
    if (modo == Modo::SoReconhece || !linhas.value(0).startsWith(QStringLiteral("SP")))
        return;
    const QString texto = codigoBanese == QLatin1String("00") ? comprovanteBanese : mensagemRecusa;
    // The text's length goes before it as four digits padded with zeros: the 16 characters of
    // "TRANSACAO NEGADA" give "0016", an empty receipt "0000".
    const QString linha = QStringLiteral("RS0001TTTTC0000000") + codigoBanese
                          + QStringLiteral("%1").arg(texto.size(), 4, 10, QLatin1Char('0')) + texto;
    escreveResposta(m_pastaRespostaBanese, b.resposta, {linha});
}

} // namespace zv::tef

#include "moc_SimuladorTef.cpp"
