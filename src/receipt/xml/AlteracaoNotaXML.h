#pragma once
#include "domain/entrada/ItensEntrada.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace zv::recebimento {

// The changes a receipt item carries, kept for a later launch of the same invoice: one record per
// item, its members in the order of the file's objects.
class TAlteracaoNotaXML {
public:
    double mvast() const { return m_mvast; }
    double fatorConversao() const { return m_fatorConversao; }
    double markupVarejo() const { return m_markupVarejo; }
    QString cfop() const { return m_cfop; }
    double markupAtacado() const { return m_markupAtacado; }
    int cdProduto() const { return m_cdProduto; }
    double precoVarejo() const { return m_precoVarejo; }
    double precoAtacado() const { return m_precoAtacado; }

    void setmvast(double v) { m_mvast = v; }
    void setfatorConversao(double v) { m_fatorConversao = v; }
    void setmarkupVarejo(double v) { m_markupVarejo = v; }
    void setcfop(const QString& v) { m_cfop = v; }
    void setmarkupAtacado(double v) { m_markupAtacado = v; }
    void setcdProduto(int v) { m_cdProduto = v; }
    void setprecoVarejo(double v) { m_precoVarejo = v; }
    void setprecoAtacado(double v) { m_precoAtacado = v; }

    // The record of a receipt item.
    static TAlteracaoNotaXML doItem(const TItensEntrada& item);
    // The record as one JSON object: mvast, fatorConversao, markupVarejo, cfop, markupAtacado,
    // cdProduto, precoVarejo, precoAtacado (numbers with a decimal point, cfop a string).
    QByteArray json() const;

private:
    double m_mvast = 0;
    double m_fatorConversao = 0;
    double m_markupVarejo = 0;
    QString m_cfop;
    double m_markupAtacado = 0;
    int m_cdProduto = 0;
    double m_precoVarejo = 0;
    double m_precoAtacado = 0;
};

// The file in the program folder that keeps the records: "AlteracaoNotaEntrada.txt".
QString arquivoAlteracaoNota();
// Rewrites the file with one object per record and line, in list order (the whole file is
// replaced at once: a failed write leaves the earlier one). Throws zv::Erro when it cannot be written.
void gravaAlteracoesNota(const QList<TAlteracaoNotaXML>& registros, const QString& arquivo = arquivoAlteracaoNota());

} // namespace zv::recebimento
