#pragma once
#include <QString>

// One fiscal classification: a row of ClFiscal with its NCM code, description, approximate tax
// burden, PIS and COFINS rates and situation codes (CST), CEST and the NF-e/SPED extras.
// Products point to it through Produto.cdClassificacaoFiscal = cdCodigo.
class TNcm {
public:
    int codigo() const { return m_codigo; }
    void setcodigo(int v) { m_codigo = v; }
    const QString& ncm() const { return m_ncm; }
    void setncm(const QString& v) { m_ncm = v; }
    const QString& descricao() const { return m_descricao; }
    void setdescricao(const QString& v) { m_descricao = v; }
    double vlTaxa() const { return m_vlTaxa; }
    void setvlTaxa(double v) { m_vlTaxa = v; }
    double nrPIS() const { return m_nrPIS; }
    void setnrPIS(double v) { m_nrPIS = v; }
    double nrCOFINS() const { return m_nrCOFINS; }
    void setnrCOFINS(double v) { m_nrCOFINS = v; }
    // The two-digit situation codes (the first two characters of dsPis / dsCofins).
    const QString& CSTPIS() const { return m_CSTPIS; }
    void setCSTPIS(const QString& v) { m_CSTPIS = v; }
    const QString& CSTCOFINS() const { return m_CSTCOFINS; }
    void setCSTCOFINS(const QString& v) { m_CSTCOFINS = v; }
    // The PIS situation's description (dsPis from its sixth character).
    const QString& descPIS() const { return m_descPIS; }
    void setdescPIS(const QString& v) { m_descPIS = v; }
    const QString& CEST() const { return m_CEST; }
    void setCEST(const QString& v) { m_CEST = v; }
    int idCEST() const { return m_idCEST; }
    void setidCEST(int v) { m_idCEST = v; }
    const QString& dsCodigoNaturezaReceita() const { return m_dsCodigoNaturezaReceita; }
    void setdsCodigoNaturezaReceita(const QString& v) { m_dsCodigoNaturezaReceita = v; }
    const QString& MemoAdic() const { return m_MemoAdic; }
    void setMemoAdic(const QString& v) { m_MemoAdic = v; }
    const QString& EX_IPI() const { return m_EX_IPI; }
    void setEX_IPI(const QString& v) { m_EX_IPI = v; }

private:
    int m_codigo = 0;
    QString m_ncm;
    QString m_descricao;
    double m_vlTaxa = 0;
    double m_nrPIS = 0;
    double m_nrCOFINS = 0;
    QString m_CSTPIS;
    QString m_CSTCOFINS;
    QString m_descPIS;
    QString m_CEST;
    int m_idCEST = 0;
    QString m_dsCodigoNaturezaReceita;
    QString m_MemoAdic;
    QString m_EX_IPI;
};
