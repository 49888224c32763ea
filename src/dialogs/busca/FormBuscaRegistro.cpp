/*
 * Drives a search dialog from a DescricaoBusca, which supplies the mode titles, the statement and
 * the callbacks for a pick or an Esc. The base frame asks MontaConsulta for the statement of a
 * search, and podeEscolher before it hands a code to Escolhe. These methods work from m_descricao,
 * filled once in the constructor.
 */
#include "dialogs/busca/FormBuscaRegistro.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"

QPointer<TFormBuscaRegistro> FormBuscaCliente;
QPointer<TFormBuscaRegistro> FormBuscaFornecedor;
QPointer<TFormBuscaRegistro> FormBuscaCentroCusto;
QPointer<TFormBuscaRegistro> FormBuscaTipoCliente;
QPointer<TFormBuscaRegistro> FormBuscaGrupo;
QPointer<TFormBuscaRegistro> FormBuscaSubGrupo;
QPointer<TFormBuscaRegistro> FormBuscaRegiao;
QPointer<TFormBuscaRegistro> FormBuscaConvenio;
QPointer<TFormBuscaRegistro> formBuscaMedico;

// The base is built before m_descricao, so comModos reads the parameter while it is still intact;
// the move comes after.
TFormBuscaRegistro::TFormBuscaRegistro(QWidget* pai, DescricaoBusca descricao)
    : TFormBusca(pai, comModos(descricao))
    , m_descricao(std::move(descricao))
{
    setObjectName(m_descricao.nome);
}

TFormBusca::Opcoes TFormBuscaRegistro::comModos(const DescricaoBusca& descricao)
{
    Opcoes opcoes = descricao.opcoes;
    // Modes already in the options are dropped: the titles must follow consulta.modos one to one,
    // because the index chosen on screen is passed to monta as it is.
    opcoes.modos.clear();
    for (const ConsultaRegistro::Modo& m : descricao.consulta.modos)
        opcoes.modos << m.titulo;
    opcoes.modosCodigo = descricao.consulta.modosCodigo();
    return opcoes;
}

void TFormBuscaRegistro::MontaConsulta(zv::db::Consulta& consulta, int modo, const QString& texto, int situacao)
{
    const ConsultaRegistro::Montada m = m_descricao.consulta.monta(modo, texto, situacao);
    consulta.prepara(m.sql);
    if (m.temParametro)
        consulta.param(QStringLiteral("Parametro"), m.parametro);
}

bool TFormBuscaRegistro::podeEscolher(int codigo)
{
    // The record is looked up again by its code (the dialog's own statement, in its code mode,
    // without the fixed further clauses): another station may have deleted it since the list was
    // read. Gone, the clerk is told and the list shows what is stored.
    int modoCodigo = -1;
    for (int i = 0; i < m_descricao.consulta.modos.size() && modoCodigo < 0; ++i)
        if (m_descricao.consulta.modos[i].filtro == ConsultaRegistro::Filtro::CodigoIgual
            || m_descricao.consulta.modos[i].filtro == ConsultaRegistro::Filtro::CodigoPrefixo)
            modoCodigo = i;
    if (modoCodigo < 0)
        return true;
    // The clauses are cleared on a copy, so later searches keep them. A record that merely stopped
    // meeting them still exists and is not refused as deleted.
    ConsultaRegistro semExtras = m_descricao.consulta;
    semExtras.extras.clear();
    // Status 0 means all, so an inactive record is found too.
    const ConsultaRegistro::Montada m = semExtras.monta(modoCodigo, QString::number(codigo), 0);
    zv::db::Consulta q(zv::dominio::conexao(), m.sql);
    if (m.temParametro)
        q.param(QStringLiteral("Parametro"), m.parametro);
    q.executa();
    // A prefix filter for code 12 can also return 120 or 125, so only an equal code counts as
    // found.
    while (q.proxima())
        if (q.valor(colunaCodigo()).toInt() == codigo)
            return true;
    return recusaExcluido(codigo, QStringLiteral("O registro %1 - %2 não está mais cadastrado"));
}

void TFormBuscaRegistro::Escolhe(int codigo)
{
    if (m_descricao.escolhe)
        m_descricao.escolhe(codigo);
}

void TFormBuscaRegistro::Desiste()
{
    if (m_descricao.desiste)
        m_descricao.desiste();
}

void TFormBuscaRegistro::ModoAlterado()
{
    // Keeping the text means no text change to start a search, so it is started here.
    if (m_descricao.modoMantemTexto)
        Pesquisa();
    else
        TFormBusca::ModoAlterado();
}

#include "moc_FormBuscaRegistro.cpp"
