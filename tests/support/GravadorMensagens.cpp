#include "GravadorMensagens.h"

namespace zv::teste {

void GravadorMensagens::mostra(Tipo tipo, const QString& texto, const QString& titulo)
{
    m_registros.push_back({tipo, texto, titulo});
}

bool GravadorMensagens::pergunta(const QString& texto, const QString& titulo)
{
    m_registros.push_back({Tipo::Pergunta, texto, titulo, m_padrao});
    m_padrao = Botao::Sim;
    return proximaResposta();
}

// Through pergunta(), so that a test's own recorder that watches pergunta sees every question.
bool GravadorMensagens::perguntaPadrao(const QString& texto, Botao padrao, const QString& titulo)
{
    m_padrao = padrao;
    return pergunta(texto, titulo);
}

zv::Mensagens::Botao GravadorMensagens::perguntaCancela(const QString& texto, Botao padrao, const QString& titulo)
{
    m_registros.push_back({Tipo::Pergunta, texto, titulo, padrao, true});
    if (m_respostas.empty())
        return Botao::Nao;
    const Botao r = m_respostas.front();
    m_respostas.pop_front();
    return r;
}

bool GravadorMensagens::erroRepetir(const QString& texto)
{
    m_registros.push_back({Tipo::ErroRepetir, texto, {}});
    return proximaResposta();
}

void GravadorMensagens::responde(std::initializer_list<bool> respostas)
{
    for (bool r : respostas)
        m_respostas.push_back(r ? Botao::Sim : Botao::Nao);
}

void GravadorMensagens::responde(std::initializer_list<Botao> respostas)
{
    for (Botao r : respostas)
        m_respostas.push_back(r);
}

bool GravadorMensagens::proximaResposta()
{
    if (m_respostas.empty())
        return true;
    const Botao r = m_respostas.front();
    m_respostas.pop_front();
    return r == Botao::Sim;
}

QStringList GravadorMensagens::textos() const
{
    QStringList t;
    for (const auto& r : m_registros)
        t << r.texto;
    return t;
}

} // namespace zv::teste
